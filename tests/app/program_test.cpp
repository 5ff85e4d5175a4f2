// The program as a user drives it: start-up state, the silence settings and About
// windows opened and closed through their buttons with the main window disabled
// meanwhile, the silence switch, committing the silence file, keys that close a
// window, and the display of an exception that escapes a handler.
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "AboutU.h"
#include "AppDriver.h"
#include "OptionU.h"
#include "ProgramDirectory.h"
#include "ProgramHarness.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "classlib/Exceptions.h"

using namespace driver;

namespace {
// Each test starts from the main window alone, whatever the last left open.
class Program : public testing::Test {
protected:
    void TearDown() override
    {
        if (Form2->NoMuteCheckBox->Checked())
            Form2->NoMuteCheckBox->SetChecked(false);
        Form2->Hide();
        Form3->Hide();
        Form1->SetEnabled(true);
    }
};
} // namespace

// Runs first: the state the program starts in.
TEST_F(Program, StartUpState)
{
    const std::string programDirectory = ExecutableDirectory();
    EXPECT_NE(std::filesystem::current_path() / "", std::filesystem::path(programDirectory));
    EXPECT_EQ(Application->Title(), "Chainaroo");
    EXPECT_EQ(Application->MainForm(), static_cast<TForm*>(Form1));
    EXPECT_TRUE(FormShown(*Form1));
    EXPECT_TRUE(!FormShown(*Form2) && !Form2->Visible());
    EXPECT_TRUE(!FormShown(*Form3) && !Form3->Visible());
    EXPECT_TRUE(Form1->Enabled() && FormEnabled(*Form1));

    EXPECT_EQ(Form1->MuteFileName(), programDirectory + "mute.wav");
    EXPECT_EQ(Form2->MuteWaveEdit->Text(), programDirectory + "mute.wav");
    EXPECT_EQ(Form2->OpenDialog1->FileName(), "mute.wav");
    EXPECT_EQ(Form2->OpenDialog1->InitialDir(), programDirectory);
    EXPECT_FALSE(Form2->NoMuteCheckBox->Checked());
    EXPECT_TRUE(Form2->MuteWaveEdit->Enabled() && Form2->MuteOpenBitBtn->Enabled());

    EXPECT_EQ(Form1->OutWaveEdit->Text(), "linked.wav");
    EXPECT_EQ(ShownText(*Form1->OutWaveEdit), "linked.wav");
    EXPECT_EQ(Form1->SaveDialog1->FileName(), "gattai.wav");
}

TEST_F(Program, SecondaryWindowOpensAndCloses)
{
    const struct {
        const char* name;
        TBitBtn* opener;
        TForm* window;
        TBitBtn* ok;
        TBitBtn* otherOpener;
        TForm* otherWindow;
    } rows[] {
        {"silence settings", Form1->SetOptBitBtn, Form2, Form2->OkBitBtn, Form1->BitBtn1, Form3},
        {"About", Form1->BitBtn1, Form3, Form3->BitBtn1, Form1->SetOptBitBtn, Form2},
    };
    for (const auto& row : rows) {
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(std::string(row.name) + ", opening " + std::to_string(opening));
            Click(*row.opener);
            EXPECT_TRUE(row.window->Visible() && FormShown(*row.window));
            EXPECT_FALSE(Form1->Enabled());
            EXPECT_FALSE(FormEnabled(*Form1));

            // The main window takes no input: its other button opens nothing.
            Click(*row.otherOpener);
            EXPECT_FALSE(FormShown(*row.otherWindow));

            // No close box: a close request from the desktop is ignored.
            RequestClose(*row.window);
            EXPECT_TRUE(row.window->Visible() && FormShown(*row.window));
            EXPECT_FALSE(Form1->Enabled());

            // The disabled main window ignores its close request too: the program
            // neither ends nor leaves the secondary window without its owner.
            RequestClose(*Form1);
            EXPECT_TRUE(Form1->Visible() && FormShown(*Form1));
            EXPECT_FALSE(Application->Terminated());

            Click(*row.ok);
            EXPECT_TRUE(!row.window->Visible() && !FormShown(*row.window));
            EXPECT_TRUE(Form1->Enabled());
            EXPECT_TRUE(FormEnabled(*Form1));
        }
    }
}

TEST_F(Program, SwitchEnablesPathControls)
{
    Click(*Form1->SetOptBitBtn);
    for (bool silenceOff : {true, false, true, false}) {
        Toggle(*Form2->NoMuteCheckBox);
        EXPECT_EQ(Form2->NoMuteCheckBox->Checked(), silenceOff);
        EXPECT_EQ(ShownChecked(*Form2->NoMuteCheckBox), silenceOff);
        for (const TControl* control :
            {static_cast<TControl*>(Form2->MuteWaveEdit), static_cast<TControl*>(Form2->MuteOpenBitBtn)}) {
            EXPECT_EQ(control->Enabled(), !silenceOff);
            EXPECT_EQ(ShownEnabled(*control), !silenceOff);
        }
    }
    Click(*Form2->OkBitBtn);
}

TEST_F(Program, OkCommitsPathOnlyWithSilenceOn)
{
    const struct {
        const char* name;
        std::string path;
        bool choose; // through "Set...", else typed
        bool silenceOff;
    } rows[] {
        {"typed, silence on", "/srv/samples/typed.wav", false, false},
        {"typed Japanese name, silence on", "/srv/サンプル/無音.wav", false, false},
        {"typed empty, silence on", "", false, false},
        {"typed, silence off", "/srv/samples/ignored.wav", false, true},
        {"chosen, silence on", "/srv/samples/chosen.wav", true, false},
        {"chosen, silence off", "/srv/samples/not-taken.wav", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = Form1->MuteFileName();
        ASSERT_NE(before, row.path);

        Click(*Form1->SetOptBitBtn);
        if (row.choose) {
            const FileDialogAnswers answers(FileDialogResult(std::vector<std::string> {row.path}));
            Click(*Form2->MuteOpenBitBtn);
            ASSERT_FALSE(answers.Asked().empty());
            EXPECT_EQ(answers.Asked().back().Kind, FileDialogKind::Open);
            EXPECT_EQ(answers.Asked().back().Filter, "*.wav|*.wav");
        } else {
            Type(*Form2->MuteWaveEdit, row.path);
        }
        EXPECT_EQ(Form2->MuteWaveEdit->Text(), row.path);
        EXPECT_EQ(ShownText(*Form2->MuteWaveEdit), row.path);
        if (row.silenceOff)
            Toggle(*Form2->NoMuteCheckBox);
        Click(*Form2->OkBitBtn);

        EXPECT_FALSE(Form2->Visible());
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_EQ(Form1->MuteFileName(), row.silenceOff ? before : row.path);
        // Reopened, the window shows what was left in it, committed or not.
        Click(*Form1->SetOptBitBtn);
        EXPECT_EQ(ShownText(*Form2->MuteWaveEdit), row.path);
        EXPECT_EQ(ShownChecked(*Form2->NoMuteCheckBox), row.silenceOff);
        if (row.silenceOff)
            Toggle(*Form2->NoMuteCheckBox);
        Click(*Form2->OkBitBtn);
    }
}

TEST_F(Program, CancelledChoiceKeepsPath)
{
    Click(*Form1->SetOptBitBtn);
    Type(*Form2->MuteWaveEdit, "/srv/samples/kept.wav");
    {
        const FileDialogAnswers cancel(FileDialogResult(std::nullopt));
        Click(*Form2->MuteOpenBitBtn);
        EXPECT_EQ(cancel.Asked().size(), 1u);
    }
    EXPECT_EQ(Form2->MuteWaveEdit->Text(), "/srv/samples/kept.wav");
    Click(*Form2->OkBitBtn);
    EXPECT_EQ(Form1->MuteFileName(), "/srv/samples/kept.wav");
}

TEST_F(Program, KeyClosesWindow)
{
    const struct {
        const char* name;
        TBitBtn* opener;
        TForm* window;
        TControl* focused;
        Key key;
    } rows[] {
        {"Enter in the silence path", Form1->SetOptBitBtn, Form2, Form2->MuteWaveEdit, Key::Enter},
        {"Enter in About", Form1->BitBtn1, Form3, Form3->BitBtn1, Key::Enter},
        {"Space on About's OK", Form1->BitBtn1, Form3, Form3->BitBtn1, Key::Space},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Click(*row.opener);
        if (row.window == Form2)
            Type(*Form2->MuteWaveEdit, "/srv/samples/entered.wav");
        Focus(*row.focused);
        PressKey(row.key);
        EXPECT_TRUE(!row.window->Visible() && !FormShown(*row.window));
        EXPECT_TRUE(Form1->Enabled());
        if (row.window == Form2) {
            EXPECT_EQ(Form1->MuteFileName(), "/srv/samples/entered.wav");
        }
        TearDown();
    }
}

// Escape closes the silence settings and About windows as their OK does, wherever
// the focus is in them (OK is their cancel button too): the silence path typed is
// committed.
TEST_F(Program, EscapeClosesSecondaryWindowAsOk)
{
    const struct {
        const char* name;
        TBitBtn* opener;
        TForm* window;
        TControl* focused;
    } rows[] {
        {"silence path box", Form1->SetOptBitBtn, Form2, Form2->MuteWaveEdit},
        {"silence switch", Form1->SetOptBitBtn, Form2, Form2->NoMuteCheckBox},
        {"About's OK", Form1->BitBtn1, Form3, Form3->BitBtn1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Click(*row.opener);
        if (row.window == Form2)
            Type(*Form2->MuteWaveEdit, "/srv/samples/escaped.wav");
        Focus(*row.focused);
        PressKey(Key::Escape);
        EXPECT_TRUE(!row.window->Visible() && !FormShown(*row.window));
        EXPECT_TRUE(Form1->Enabled() && FormEnabled(*Form1));
        if (row.window == Form2) {
            EXPECT_EQ(Form1->MuteFileName(), "/srv/samples/escaped.wav");
        }
        TearDown();
    }
}

// The Delete key in the list deletes the selected samples, as the Del button does;
// with Shift held it does not. Escape on the main window, which has no cancel
// button, changes nothing.
TEST_F(Program, DeleteKeyInListDeletesSelected)
{
    TListBox& list = *Form1->ListBox1;
    for (const char* name : {"/s/a.wav", "/s/b.wav", "/s/c.wav", "/s/d.wav"})
        list.Items()->Add(name);
    ClickRow(list, 1);
    ClickRow(list, 3, Modifier::Ctrl);
    Focus(list);
    PressKey(Key::Delete);
    EXPECT_EQ(ListItems(list), (std::vector<std::string> {"/s/a.wav", "/s/c.wav"}));
    EXPECT_EQ(list.Items()->Count(), 2);
    EXPECT_EQ(FocusedControl(*Form1), static_cast<const TControl*>(&list));

    PressKey(Key::Escape);
    EXPECT_EQ(ListItems(list), (std::vector<std::string> {"/s/a.wav", "/s/c.wav"}));
    EXPECT_TRUE(FormShown(*Form1) && !Application->Terminated());
    list.Items()->Clear();
}

// The program's directory ends at the path's last separator, whichever of
// the platform's separators it is.
TEST(ProgramDirectory, EndsAtLastSeparator)
{
    const struct {
        const char* name;
        const char* path;
        const char* separators;
        const char* directory;
    } rows[] {
        {"slashes", "/opt/chainaroo/bin/STRANDLEW", "/", "/opt/chainaroo/bin/"},
        {"backslashes", "C:\\Tools\\Chainaroo\\STRANDLEW.exe", "\\/", "C:\\Tools\\Chainaroo\\"},
        {"mixed, the last counts", "C:/Tools\\bin/x.exe", "\\/", "C:/Tools\\bin/"},
        {"backslash in a name here", "/opt/a\\b/STRANDLEW", "/", "/opt/a\\b/"},
        {"no separator", "STRANDLEW", "\\/", ""},
        {"drive, then a name", "C:STRANDLEW.exe", "\\/:", "C:"},
        {"drive, then a relative folder", "C:Tools\\STRANDLEW.exe", "\\/:", "C:Tools\\"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DirectoryOf(row.path, row.separators), row.directory) << row.name;
}

// The program's own path cut short by its buffer names some other directory:
// it is not used.
TEST(ProgramDirectory, CutOwnPathIsNotUsed)
{
    const std::string whole = ExecutableDirectory();
    EXPECT_EQ(ProgramDirectory(4096), whole);
    for (const std::int32_t size : {1, 5, static_cast<std::int32_t>(whole.size()) + 1})
        EXPECT_EQ(ProgramDirectory(size), "") << size;
}

TEST_F(Program, EscapedExceptionIsShownAndLoopGoesOn)
{
    const struct {
        const char* name;
        std::function<void()> fail;
        std::optional<std::string> message; // nullopt: nothing shown
    } rows[] {
        {"class library exception", [] { throw Exception("Cannot open drums.wav"); }, "Cannot open drums.wav"},
        {"list index error", [] { throw EListError(-1); }, "List index out of bounds (-1)"},
        {"out of memory", [] { throw std::bad_alloc(); }, "Not enough memory: the command was not finished."},
        {"silent abort", [] { Abort(); }, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<MessageBoxRequest> shown;
        {
            const MessageBoxes boxes;
            const TNotifyEvent go = Form1->GoBitBtn->OnClick;
            Form1->GoBitBtn->OnClick = [&](TObject*) { row.fail(); };
            Click(*Form1->GoBitBtn);
            Form1->GoBitBtn->OnClick = go;
            shown = boxes.Shown();
        }

        if (!row.message) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Caption, "Chainaroo");
            EXPECT_EQ(shown[0].Flags & MB_ICONMASK, MB_ICONERROR);
            EXPECT_EQ(shown[0].Text, *row.message);
        }
        // The loop goes on: events are still delivered and the windows still answer.
        const auto delivered = std::make_shared<bool>(false);
        Post([delivered] { *delivered = true; });
        EXPECT_TRUE(ProcessEventsUntil([&] { return *delivered; }));
        EXPECT_FALSE(Application->Terminated());
        Click(*Form1->BitBtn1);
        EXPECT_TRUE(Form3->Visible());
        Click(*Form3->BitBtn1);
        EXPECT_TRUE(Form1->Enabled() && FormShown(*Form1));
    }
}
