// Editing the sample list through the main window: Add (through the dialog seam),
// drops from the desktop, Del, Up, Down, Play one (button and double-click) and
// Save to; new names go in front of the current item.
#include <filesystem>
#include <new>
#include <optional>

#include <gtest/gtest.h>

#include "CommandTesting.h"
#include "StrandleU.h"
#include "sound/PlaySound.h"
#include "testsupport/SoundPlayerTesting.h"
#include "testsupport/temp_dir.h"

using namespace driver;

namespace {
// The list after an insert: `expected` shown, the current row `expectedCurrent`,
// and the selection still on the names `selectedBefore`.
void ExpectInsertedKeepingSelection(const Names& expected, int expectedCurrent, const Names& selectedBefore)
{
    EXPECT_EQ(ListNames(), expected);
    EXPECT_EQ(Form1->ListBox1->ItemIndex(), expectedCurrent);
    EXPECT_EQ(Picked(expected, SelectedRows()), selectedBefore);
}
} // namespace

// Names go in as one block, in the dialog's order, in front of the current item
// (at the top without one); the selection stays on the items it was on.
TEST(ListEditing, AddInsertsAtCurrentItem)
{
    const Names xyz {"/s/x.wav", "/s/y.wav", "/s/z.wav"};
    const struct {
        const char* name;
        Names list;
        int current;
        FileDialogResult chosen; // nullopt: the dialog is cancelled
        Names expected;
        int expectedCurrent;
    } rows[] {
        {"empty list", {}, -1, Names {"/s/a.wav", "/s/b.wav", "/s/c.wav"}, {"/s/a.wav", "/s/b.wav", "/s/c.wav"}, 0},
        {"in front of the current item", xyz, 1, Names {"/s/a.wav", "/s/b.wav"},
            {"/s/x.wav", "/s/a.wav", "/s/b.wav", "/s/y.wav", "/s/z.wav"}, 1},
        {"in front of the last item", xyz, 2, Names {"/s/a.wav"}, {"/s/x.wav", "/s/y.wav", "/s/a.wav", "/s/z.wav"}, 2},
        {"no current item: at the top", xyz, -1, Names {"/s/a.wav"}, {"/s/a.wav", "/s/x.wav", "/s/y.wav", "/s/z.wav"},
            -1},
        {"any ending, duplicates kept", xyz, 0, Names {"/s/notes.txt", "/s/x.wav"},
            {"/s/notes.txt", "/s/x.wav", "/s/x.wav", "/s/y.wav", "/s/z.wav"}, 0},
        {"cancelled", xyz, 1, std::nullopt, xyz, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetListClicked(row.list, row.current);
        const Names selectedBefore = Picked(row.list, SelectedRows());

        const FileDialogAnswers answers(row.chosen);
        Click(*Form1->AddBitBtn);

        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].Kind, FileDialogKind::Open);
        EXPECT_TRUE(answers.Asked()[0].Options.Contains(ofAllowMultiSelect));
        ExpectInsertedKeepingSelection(row.expected, row.expectedCurrent, selectedBefore);
    }
}

// Only names ending in ".wav" (any case) go in, whole, in the desktop's order,
// wherever on the window they are dropped.
TEST(ListEditing, DropKeepsWavNames)
{
    const std::string longName = "/s/" + std::string(5000, 'n') + ".wav";
    const struct {
        const char* name;
        Names list;
        int current;
        TControl* where;
        Names dropped;
        Names expected;
        int expectedCurrent; // unchanged, but an empty list's first item becomes current
    } rows[] {
        {"filter on the ending", {}, -1, Form1->ListBox1, {"/s/A.WAV", "/s/b.txt", "/s/c.Wav"},
            {"/s/A.WAV", "/s/c.Wav"}, 0},
        {"near misses skipped", {}, -1, Form1,
            {"/s/d.wave", "/s/ewav", "/s/f.wav.txt", "/ab", "/s/g.wa", "/.wav", "/s/h.wAv"}, {"/.wav", "/s/h.wAv"}, 0},
        {"long and non-ASCII names whole", {}, -1, Form1->OutWaveEdit, {longName, "/s/ドラム.wav"},
            {longName, "/s/ドラム.wav"}, 0},
        {"in front of the current item", {"/s/x.wav", "/s/y.wav"}, 1, Form1->ListBox1,
            {"/s/a.wav", "/s/b.txt", "/s/c.wav"}, {"/s/x.wav", "/s/a.wav", "/s/c.wav", "/s/y.wav"}, 1},
        {"no current item: at the top", {"/s/x.wav"}, -1, Form1, {"/s/a.wav"}, {"/s/a.wav", "/s/x.wav"}, -1},
        {"nothing accepted", {"/s/x.wav"}, 0, Form1->ListBox1, {"/s/a.mp3"}, {"/s/x.wav"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetListClicked(row.list, row.current);
        const Names selectedBefore = Picked(row.list, SelectedRows());

        DropFiles(*row.where, row.dropped);

        ExpectInsertedKeepingSelection(row.expected, row.expectedCurrent, selectedBefore);
    }
}

// The test is on the name alone: a folder called "x.wav" goes in too.
TEST(ListEditing, DropTakesFolderNamedWav)
{
    const fixtures::TempDir folder;
    std::filesystem::create_directory(folder / "takes.wav");
    SetList({});
    DropFiles(*Form1, {folder / "takes.wav"});
    EXPECT_EQ(ListNames(), Names {folder / "takes.wav"});
}

// Del, Up and Down on the items selected with clicks and Ctrl+clicks.
TEST(ListEditing, EditSelected)
{
    const Names abcd {"A", "B", "C", "D"};
    const Names abcde {"A", "B", "C", "D", "E"};
    TBitBtn* up = Form1->UpBitBtn;
    TBitBtn* down = Form1->DownBitBtn;
    TBitBtn* del = Form1->DelBitBtn;
    const struct {
        const char* name;
        TBitBtn* button;
        Names list;
        Rows selected;
        Names expected;
        Rows expectedSelected;
    } rows[] {
        {"up: a run moves as a whole", up, abcd, {1, 2}, {"B", "C", "A", "D"}, {0, 1}},
        {"up: gaps stay", up, abcde, {1, 3}, {"B", "A", "D", "C", "E"}, {0, 2}},
        {"up: a run at the bottom", up, abcde, {3, 4}, {"A", "B", "D", "E", "C"}, {2, 3}},
        {"up: first selected, nothing moves", up, abcd, {2, 0}, abcd, {0, 2}},
        {"up: nothing selected", up, abcd, {}, abcd, {}},
        {"up: empty list", up, {}, {}, {}, {}},
        {"down: a run moves as a whole", down, abcd, {1, 2}, {"A", "D", "B", "C"}, {2, 3}},
        {"down: gaps stay", down, abcde, {0, 2}, {"B", "A", "D", "C", "E"}, {1, 3}},
        {"down: last selected, nothing moves", down, abcd, {1, 3}, abcd, {1, 3}},
        {"down: empty list", down, {}, {}, {}, {}},
        {"del: selected ones go", del, abcd, {1, 2}, {"A", "D"}, {}},
        {"del: scattered, duplicates", del, {"A", "A", "B", "A"}, {1, 3}, {"A", "B"}, {}},
        {"del: all", del, abcd, {0, 1, 2, 3}, {}, {}},
        {"del: nothing selected", del, abcd, {}, abcd, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetList(row.list);
        SelectRows(row.selected);
        ASSERT_EQ(SelectedRows().size(), row.selected.size());

        const MessageBoxes boxes;
        Click(*row.button);

        EXPECT_EQ(ListNames(), row.expected);
        EXPECT_EQ(SelectedRows(), row.expectedSelected);
        EXPECT_EQ(boxes.Shown().size(), 0u);
    }
}

// Shift+click selects the run from the focused row; Ctrl+click adds to the selection.
TEST(ListEditing, ShiftClickSelectsARun)
{
    SetList({"A", "B", "C", "D", "E"});
    ClickRow(*Form1->ListBox1, 1);
    ClickRow(*Form1->ListBox1, 3, Modifier::Shift);
    EXPECT_EQ(SelectedRows(), (Rows {1, 2, 3}));
    EXPECT_EQ(FocusedRow(*Form1->ListBox1), 3);
    EXPECT_EQ(Form1->ListBox1->ItemIndex(), 3);
    ClickRow(*Form1->ListBox1, 0, Modifier::Ctrl);
    EXPECT_EQ(SelectedRows(), (Rows {0, 1, 2, 3}));
    Click(*Form1->DelBitBtn);
    EXPECT_EQ(ListNames(), Names {"E"});
}

// Play one plays the focused item when exactly one item is selected; a
// double-click plays the item clicked.
TEST(ListEditing, PlayOne)
{
    const Names abc {"/s/a.wav", "/s/b.wav", "/s/c.wav"};
    const struct {
        const char* name;
        Names list;
        Rows selected;
        int doubleClicked;
        std::vector<SoundCall> expected;
    } rows[] {
        {"empty list", {}, {}, -1, {}},
        {"nothing selected", abc, {}, -1, {}},
        {"one selected", abc, {1}, -1, {{"/s/b.wav", SND_ASYNC}}},
        {"two selected", abc, {0, 2}, -1, {}},
        // Ctrl+click on a selected item unselects it but takes the focus.
        {"focus on an unselected item", abc, {0, 2, 2}, -1, {{"/s/c.wav", SND_ASYNC}}},
        {"double-click", abc, {0, 1}, 2, {{"/s/c.wav", SND_ASYNC}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetList(row.list);
        SelectRows(row.selected);

        const SoundCallRecorder sounds;
        if (row.doubleClicked >= 0) {
            DoubleClickRow(*Form1->ListBox1, row.doubleClicked);
        } else {
            Click(*Form1->PlayBitBtn);
        }
        EXPECT_EQ(sounds.Calls(), row.expected);
    }
}

// With no current item a selected one does not play: the sound stops instead.
TEST(ListEditing, PlayWithoutCurrentItemStops)
{
    SetList({"/s/a.wav", "/s/b.wav"});
    Form1->ListBox1->SetSelected(1, true);
    Form1->ListBox1->SetItemIndex(-1);
    ASSERT_EQ(Form1->ListBox1->ItemIndex(), -1);
    const SoundCallRecorder sounds;
    Click(*Form1->PlayBitBtn);
    EXPECT_EQ(sounds.Calls(), (std::vector<SoundCall> {{std::nullopt, SND_NODEFAULT}}));
}

// Memory running out as a sound starts is told with the file's name and in
// words, never as the bare type of what was thrown.
TEST(ListEditing, PlayOutOfMemoryNamesTheFile)
{
    SetListClicked({"/s/a.wav", "/s/b.wav"}, 1);
    const SoundPlayer before = SetSoundPlayerForTesting([](LPCSTR, UINT) -> BOOL { throw std::bad_alloc(); });
    const MessageBoxes boxes;
    Click(*Form1->PlayBitBtn);
    SetSoundPlayerForTesting(before);

    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "/s/b.wav: cannot play: not enough memory");
    EXPECT_EQ(boxes.Shown()[0].Caption, Application->Title());
    EXPECT_EQ(boxes.Shown()[0].Flags, UINT(MB_OK | MB_ICONERROR));
}

// Save to names the output; cancelled, it changes nothing. The dialog proposes
// its own last name, not the edit box's.
TEST(ListEditing, SaveToSetsOutputName)
{
    const std::string before = Form1->OutWaveEdit->Text();
    {
        const FileDialogAnswers cancel(std::nullopt);
        Click(*Form1->OutWaveBitBtn);
        ASSERT_EQ(cancel.Asked().size(), 1u);
        EXPECT_EQ(cancel.Asked()[0].Kind, FileDialogKind::Save);
        EXPECT_EQ(cancel.Asked()[0].FileName, "gattai.wav");
    }
    EXPECT_EQ(Form1->OutWaveEdit->Text(), before);

    Type(*Form1->OutWaveEdit, "/typed/elsewhere.wav");
    {
        const FileDialogAnswers choose(Names {"/s/joined.wav"});
        Click(*Form1->OutWaveBitBtn);
        EXPECT_EQ(choose.Asked().at(0).FileName, "gattai.wav");
    }
    EXPECT_EQ(Form1->OutWaveEdit->Text(), "/s/joined.wav");
    EXPECT_EQ(ShownText(*Form1->OutWaveEdit), "/s/joined.wav");

    EXPECT_EQ(ProposedName(*Form1->OutWaveBitBtn), "/s/joined.wav");
}
