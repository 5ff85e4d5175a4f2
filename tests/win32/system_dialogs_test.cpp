// The system's own dialogs on the Windows backend, answered as a user answers them:
// MessageBoxA for the program's messages and GetOpenFileNameA/GetSaveFileNameA for
// its file dialogs (the app-level cases answer them through the class layer instead).
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppDriver.h"
#include "StrandleU.h"
#include "SystemDialog.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace driver;
using namespace std::chrono_literals;

namespace {

void ClickOk(HWND dialog)
{
    PressDialogButton(dialog, IDOK);
}

// A user who goes to `folder` first (a folder's name and Enter), then chooses `names`.
DialogAnswer ChooseIn(const std::string& folder, const std::string& names)
{
    return [folder, names](HWND dialog) {
        ChooseInFileDialog(dialog, folder);
        std::this_thread::sleep_for(500ms);
        ChooseInFileDialog(dialog, names);
    };
}

bool AnyTextContains(const ShownDialog& shown, const std::string& part)
{
    for (const std::string& text : shown.Texts) {
        if (text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

class SystemDialogs : public testing::Test {
protected:
    void TearDown() override { Form1->ListBox1->Items()->Clear(); }

    // The box of a join that fails for want of `missing`, the list's first
    // sample, answered with OK.
    ShownDialog FailedJoinBox(const std::string& missing)
    {
        list.Items()->Add(missing);
        list.Items()->Add(folder / "also-missing.wav");
        Type(*Form1->OutWaveEdit, folder / "out.wav");
        SystemDialogAnswers answers(Form1->Handle(), {ClickOk});
        Click(*Form1->GoBitBtn);
        return answers.Results().at(0);
    }

    TListBox& list = *Form1->ListBox1;
    fixtures::TempDir folder;
};

} // namespace

// A failed join: the error box over the main window, which takes no input until
// the box is answered; then the program goes on.
TEST_F(SystemDialogs, FailureIsAnErrorBoxOverTheDisabledMainWindow)
{
    const std::string missing = folder / "missing.wav";
    const ShownDialog box = FailedJoinBox(missing);

    ASSERT_TRUE(box.Seen) << "no message box came";
    EXPECT_EQ(box.Caption, "Chainaroo");
    EXPECT_TRUE(AnyTextContains(box, missing)) << "the message names no file";
    EXPECT_TRUE(box.HasIcon);
    EXPECT_FALSE(box.OwnerEnabled);
    EXPECT_TRUE(box.Closed);
    EXPECT_TRUE(FormEnabled(*Form1));
    EXPECT_EQ(list.Items()->Count(), 2);
}

// A name thousands of characters long is shown by its two ends, so that the
// box fits the screen and the reason after the name is seen.
TEST_F(SystemDialogs, LongNameInTheErrorBoxIsShownByItsEnds)
{
    std::string missing = folder.path().string();
    while (missing.size() + 16 < 4000)
        missing += "\\folder-" + std::to_string(100000 + missing.size());
    missing += "\\missing.wav";
    const ShownDialog box = FailedJoinBox(missing);

    ASSERT_TRUE(box.Seen) << "no message box came";
    EXPECT_TRUE(AnyTextContains(box, missing.substr(0, 40))) << "the name's start is not shown";
    EXPECT_TRUE(AnyTextContains(box, "…"));
    EXPECT_TRUE(AnyTextContains(box, missing.substr(missing.size() - 40) + ": cannot "))
        << "the name's end and the reason are not shown";
    EXPECT_FALSE(AnyTextContains(box, missing.substr(1000, 40))) << "the whole name is shown";
}

// Add: two names typed in the open dialog's name box, in quotes, join the list.
TEST_F(SystemDialogs, AddTakesSeveralNamesFromTheOpenDialog)
{
    for (const char* name : {"a.wav", "b.wav"})
        fixtures::writeFile(folder / name, fixtures::canonicalWav(fixtures::samples(8)));

    SystemDialogAnswers answers(Form1->Handle(), {ChooseIn(folder.path().string(), "\"b.wav\" \"a.wav\"")});
    Click(*Form1->AddBitBtn);
    const ShownDialog& dialog = answers.Results().at(0);

    ASSERT_TRUE(dialog.Seen) << "no file dialog came";
    EXPECT_EQ(dialog.Caption, Form1->OpenDialog1->Title());
    EXPECT_TRUE(dialog.Closed);
    EXPECT_FALSE(dialog.OwnerEnabled);
    std::vector<std::string> added = ListItems(list);
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string> {folder / "a.wav", folder / "b.wav"}));
}

// Save List: the name typed in the save dialog is where the list goes.
TEST_F(SystemDialogs, SaveListWritesWhereTheSaveDialogSays)
{
    list.Items()->Add("C:\\samples\\one.wav");
    list.Items()->Add("C:\\samples\\two.wav");
    const std::string listFile = folder / "chain.txt";

    SystemDialogAnswers answers(Form1->Handle(), {[&](HWND dialog) { ChooseInFileDialog(dialog, listFile); }});
    Click(*Form1->ListSaveBitBtn);

    ASSERT_TRUE(answers.Results().at(0).Seen) << "no file dialog came";
    EXPECT_TRUE(answers.Results().at(0).Closed);
    EXPECT_EQ(fixtures::readText(listFile),
        "; Chainaroo for Win Generated\r\nC:\\samples\\one.wav\r\nC:\\samples\\two.wav\r\n");
}

// More names than the Add dialog has room for: the program says so, and adds none,
// rather than taking the choice for Cancel or keeping only the names that fitted.
TEST_F(SystemDialogs, TooManyNamesForTheAddDialogAreReported)
{
    std::string names;
    for (int i = 0; i < 40000; ++i)
        names += "\"a-rather-long-sample-name-" + std::to_string(100000 + i) + ".wav\" ";

    SystemDialogAnswers answers(Form1->Handle(), {ChooseIn(folder.path().string(), names), ClickOk});
    Click(*Form1->AddBitBtn);
    const std::vector<ShownDialog>& shown = answers.Results();

    ASSERT_TRUE(shown.at(0).Seen) << "no file dialog came";
    EXPECT_TRUE(shown.at(0).Closed);
    ASSERT_TRUE(shown.at(1).Seen) << "the failure was not reported";
    EXPECT_EQ(shown.at(1).Caption, "Chainaroo");
    EXPECT_TRUE(shown.at(1).HasIcon);
    EXPECT_TRUE(AnyTextContains(shown.at(1), "Too many files were chosen at once."));
    EXPECT_EQ(list.Items()->Count(), 0);
}
