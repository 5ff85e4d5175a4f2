/*
 * Runs the silence settings window, built from its form description through the Published tables.
 * Choosing a file changes only the edit box; the main window's path changes when OK is clicked.
 */
#include "OptionU.h"

#include "StrandleU.h"
#include "classlib/FormReader.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner)
{
    ReadForm(*this, "OptionU.dfm", Published());
}

const PublishedTable<TForm2>& TForm2::Published()
{
    static constexpr PublishedField<TForm2> fields[] = {
        {"MuteWaveEdit", &AssignPublished<&TForm2::MuteWaveEdit>},
        {"MuteOpenBitBtn", &AssignPublished<&TForm2::MuteOpenBitBtn>},
        {"OkBitBtn", &AssignPublished<&TForm2::OkBitBtn>},
        {"OpenDialog1", &AssignPublished<&TForm2::OpenDialog1>},
        {"Label1", &AssignPublished<&TForm2::Label1>},
        {"NoMuteCheckBox", &AssignPublished<&TForm2::NoMuteCheckBox>},
    };
    static constexpr PublishedHandler<TForm2> handlers[] = {
        {"OkBitBtnClick", &TForm2::OkBitBtnClick},
        {"MuteOpenBitBtnClick", &TForm2::MuteOpenBitBtnClick},
        {"NoMuteCheckBoxClick", &TForm2::NoMuteCheckBoxClick},
    };
    static constexpr PublishedTable<TForm2> table {fields, handlers};
    return table;
}

// The on/off switch is not committed: the join reads the check box itself.
void TForm2::OkBitBtnClick(TObject* /*Sender*/)
{
    Form1->SetEnabled(true);
    Hide();
    // With the box checked, the edit's text is not taken over and Form1 keeps its earlier path.
    if (!NoMuteCheckBox->Checked())
        Form1->FMuteFileName = MuteWaveEdit->Text();
}

void TForm2::MuteOpenBitBtnClick(TObject* /*Sender*/)
{
    // A cancelled dialog leaves the typed path as it was.
    if (OpenDialog1->Execute())
        MuteWaveEdit->SetText(OpenDialog1->FileName());
}

void TForm2::NoMuteCheckBoxClick(TObject* /*Sender*/)
{
    // The box is worded in the negative: checked means no silence, so the path controls are
    // enabled only while it is unchecked.
    const bool silenceOn = !NoMuteCheckBox->Checked();
    MuteWaveEdit->SetEnabled(silenceOn);
    MuteOpenBitBtn->SetEnabled(silenceOn);
}
