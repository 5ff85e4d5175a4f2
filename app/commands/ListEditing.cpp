// Editing the sample list: add, drop, delete, move, play one, and choosing the output name.
#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "CommandMessages.h"
#include "SampleListBlocks.h"
#include "StrandleU.h"
#include "classlib/Params.h"
#include "sound/PlaySound.h"
#include "system/Keys.h"
#include "system/Shell.h"

namespace {

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The drop's test: the name alone, not what it names, so a folder "x.wav" passes.
bool EndsInDotWav(std::string_view name)
{
    constexpr std::string_view ending = ".WAV";
    if (name.size() < ending.size())
        return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    return std::equal(
        tail.begin(), tail.end(), ending.begin(), [](char c, char wanted) { return AsciiUpper(c) == wanted; });
}

// Asks for the length first so that a name of any length comes whole.
std::string DroppedName(HDROP drop, UINT index)
{
    const UINT length = DragQueryFileA(drop, index, nullptr, 0);
    std::string name(length, '\0');
    DragQueryFileA(drop, index, name.data(), length + 1);
    return name;
}

// Releases the drop however the handler ends.
class DropRelease {
public:
    explicit DropRelease(HDROP drop) : drop_(drop) { }
    ~DropRelease() { DragFinish(drop_); }
    DropRelease(const DropRelease&) = delete;
    DropRelease& operator=(const DropRelease&) = delete;

private:
    HDROP drop_;
};

// The names that end in ".wav", in their order: what a drop adds of what it carries.
std::vector<std::string> WavNamesOnly(std::vector<std::string> names)
{
    std::erase_if(names, [](const std::string& name) { return !EndsInDotWav(name); });
    return names;
}

// The dropped names, in the order the desktop gave them.
std::vector<std::string> DroppedNames(HDROP drop)
{
    constexpr UINT askCount = 0xFFFFFFFF;
    std::vector<std::string> names(DragQueryFileA(drop, askCount, nullptr, 0));
    for (UINT index = 0; index < names.size(); ++index)
        names[index] = DroppedName(drop, index);
    return names;
}

// The files named on the command line (Open With, files dropped onto the program's icon).
std::vector<std::string> CommandLineNames()
{
    std::vector<std::string> names;
    for (int index = 1; index <= ParamCount(); ++index)
        names.push_back(ParamStr(index));
    return names;
}

} // namespace

void TForm1::AddBitBtnClick(TObject* /*Sender*/)
{
    if (!OpenDialog1->Execute())
        return;
    InsertBlock(*ListBox1, InsertionIndex(*ListBox1, 0), OpenDialog1->Files());
}

void TForm1::WMDropFiles(TMessage Message)
{
    const HDROP drop = TWMDropFiles(Message).Drop;
    const DropRelease release(drop);
    InsertBlock(*ListBox1, InsertionIndex(*ListBox1, 0), WavNamesOnly(DroppedNames(drop)));
}

// The command line's files come in as a drop's do.
void TForm1::AddCommandLineFiles()
{
    InsertBlock(*ListBox1, InsertionIndex(*ListBox1, 0), WavNamesOnly(CommandLineNames()));
}

void TForm1::OutWaveBitBtnClick(TObject* /*Sender*/)
{
    if (SaveDialog1->Execute())
        OutWaveEdit->SetText(SaveDialog1->FileName());
}

void TForm1::DelBitBtnClick(TObject* /*Sender*/)
{
    ListBox1->DeleteSelected();
}

// The Delete key in the list does what the Del button does.
void TForm1::ListBox1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    if (Key != VK_DELETE || !Shift.Empty())
        return;
    DelBitBtnClick(Sender);
    Key = 0;
}

// A run of selected items moves up one place as a whole; nothing moves when
// the first item is selected.
void TForm1::UpBitBtnClick(TObject* /*Sender*/)
{
    TStrings& items = *ListBox1->Items();
    if (items.Count() == 0 || ListBox1->Selected(0))
        return;
    const ListUpdate update(items);
    for (int i = 1; i < items.Count(); ++i) {
        if (ListBox1->Selected(i)) {
            items.Move(i, i - 1);
            ListBox1->SetSelected(i - 1, true);
        }
    }
}

// The mirror of Up, scanning from the bottom.
void TForm1::DownBitBtnClick(TObject* /*Sender*/)
{
    TStrings& items = *ListBox1->Items();
    const int last = items.Count() - 1;
    if (last < 0 || ListBox1->Selected(last))
        return;
    const ListUpdate update(items);
    for (int i = last - 1; i >= 0; --i) {
        if (ListBox1->Selected(i)) {
            items.Move(i, i + 1);
            ListBox1->SetSelected(i + 1, true);
        }
    }
}

// Plays the focused item, and only while exactly one item is selected.
void TForm1::PlayBitBtnClick(TObject* /*Sender*/)
{
    if (ListBox1->SelCount() != 1)
        return;
    const int current = ListBox1->ItemIndex();
    if (current == -1) {
        sndPlaySoundA(nullptr, SND_NODEFAULT);
        return;
    }
    const std::string& name = ListBox1->Items()->Strings(current);
    try {
        sndPlaySoundA(name.c_str(), SND_ASYNC);
    } catch (const std::bad_alloc&) {
        // Nothing else is thrown: a file that cannot be played gives the default sound.
        ReportFailure(name + ": cannot play: not enough memory");
    }
}

void TForm1::ListBox1DblClick(TObject* Sender)
{
    PlayBitBtnClick(Sender);
}
