/*
 * Sets up the main window and links it to the silence settings and About windows. The constructor
 * creates the controls, and the first show turns on file drops, works out the silence file's path
 * and adds the command line's files. That path, FMuteFileName, is shared state: the settings
 * window's OK replaces it and the join reads it. Dropped files arrive through Dispatch.
 */
#include "StrandleU.h"

#include "AboutU.h"
#include "OptionU.h"
#include "ProgramDirectory.h"
#include "classlib/FormReader.h"
#include "system/Shell.h"

TForm1* Form1 = nullptr;

namespace {
// The silence file's name: the path until the window is shown, then the name
// looked up beside the program.
constexpr char kSilenceFileName[] = "mute.wav";
} // namespace

// FPathBufferSize serves both the program path lookup and the join's length check: 4096 bytes
// allow paths of at most 4095 characters plus the NUL.
TForm1::TForm1(TComponent* Owner)
    : TForm(Owner), FListFileName(), FPathBufferSize(4096), FMuteFileName(kSilenceFileName)
{
    ReadForm(*this, "StrandleU.dfm", Published());
    // The key handler is attached here, not through the handler table. It has to follow ReadForm,
    // because ListBox1 is null until the form is read.
    ListBox1->OnKeyDown
        = [this](TObject* sender, WORD& key, TShiftState shift) { ListBox1KeyDown(sender, key, shift); };
}

const PublishedTable<TForm1>& TForm1::Published()
{
    static constexpr PublishedField<TForm1> fields[] = {
        {"OutWaveEdit", &AssignPublished<&TForm1::OutWaveEdit>},
        {"OutWaveBitBtn", &AssignPublished<&TForm1::OutWaveBitBtn>},
        {"GoBitBtn", &AssignPublished<&TForm1::GoBitBtn>},
        {"PlayBitBtn", &AssignPublished<&TForm1::PlayBitBtn>},
        {"AddBitBtn", &AssignPublished<&TForm1::AddBitBtn>},
        {"DelBitBtn", &AssignPublished<&TForm1::DelBitBtn>},
        {"UpBitBtn", &AssignPublished<&TForm1::UpBitBtn>},
        {"DownBitBtn", &AssignPublished<&TForm1::DownBitBtn>},
        {"SetOptBitBtn", &AssignPublished<&TForm1::SetOptBitBtn>},
        {"OpenDialog1", &AssignPublished<&TForm1::OpenDialog1>},
        {"SaveDialog1", &AssignPublished<&TForm1::SaveDialog1>},
        {"ListBox1", &AssignPublished<&TForm1::ListBox1>},
        {"ListOpenBitBtn", &AssignPublished<&TForm1::ListOpenBitBtn>},
        {"ListSaveBitBtn", &AssignPublished<&TForm1::ListSaveBitBtn>},
        {"OpenDialog2", &AssignPublished<&TForm1::OpenDialog2>},
        {"SaveDialog2", &AssignPublished<&TForm1::SaveDialog2>},
        {"Label1", &AssignPublished<&TForm1::Label1>},
        {"Bevel1", &AssignPublished<&TForm1::Bevel1>},
        {"BitBtn1", &AssignPublished<&TForm1::BitBtn1>},
    };
    static constexpr PublishedHandler<TForm1> handlers[] = {
        {"FormShow", &TForm1::FormShow},
        {"SetOptBitBtnClick", &TForm1::SetOptBitBtnClick},
        {"AddBitBtnClick", &TForm1::AddBitBtnClick},
        {"OutWaveBitBtnClick", &TForm1::OutWaveBitBtnClick},
        {"UpBitBtnClick", &TForm1::UpBitBtnClick},
        {"DownBitBtnClick", &TForm1::DownBitBtnClick},
        {"DelBitBtnClick", &TForm1::DelBitBtnClick},
        {"PlayBitBtnClick", &TForm1::PlayBitBtnClick},
        {"ListOpenBitBtnClick", &TForm1::ListOpenBitBtnClick},
        {"ListSaveBitBtnClick", &TForm1::ListSaveBitBtnClick},
        {"GoBitBtnClick", &TForm1::GoBitBtnClick},
        {"BitBtn1Click", &TForm1::BitBtn1Click},
        {"ListBox1DblClick", &TForm1::ListBox1DblClick},
    };
    static constexpr PublishedTable<TForm1> table {fields, handlers};
    return table;
}

void TForm1::Dispatch(void* Message)
{
    auto* message = static_cast<TMessage*>(Message);
    if (message->Msg == WM_DROPFILES) {
        WMDropFiles(*message);
        return;
    }
    TForm::Dispatch(Message);
}

// Runs once, when the loop first shows the window: the window never hides again.
void TForm1::FormShow(TObject* /*Sender*/)
{
    DragAcceptFiles(Handle(), TRUE);
    const std::string directory = ProgramDirectory(FPathBufferSize);
    // FMuteFileName is still the bare name here, so the dialog gets name and folder separately.
    // Setting it after the full path is built would change what the dialog receives.
    Form2->OpenDialog1->SetFileName(FMuteFileName);
    Form2->OpenDialog1->SetInitialDir(directory);
    // DirectoryOf keeps the trailing separator, so plain joining is enough. If the directory came
    // back empty, the path stays "mute.wav", without a folder.
    FMuteFileName = directory + kSilenceFileName;
    Form2->MuteWaveEdit->SetText(FMuteFileName);
    AddCommandLineFiles();
}

void TForm1::SetOptBitBtnClick(TObject* /*Sender*/)
{
    // The main window stays disabled while the settings are open; TForm2::OkBitBtnClick enables it
    // again.
    Form1->SetEnabled(false);
    Form2->Show();
}

void TForm1::BitBtn1Click(TObject* /*Sender*/)
{
    Form1->SetEnabled(false);
    Form3->Show();
}
