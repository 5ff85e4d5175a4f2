// The application object on the null backend: the exception display, the loop that
// runs until the main form closes, and work beside the loop, during which the user's
// input is dropped and a close request waits for the outcome to be shown.
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

#include <gtest/gtest.h>

#include "LayerForm.h"
#include "NullTesting.h"
#include "classlib/Exceptions.h"

namespace {

// An exception out of an event handler is shown in words: what the standard
// library throws carries only its type's name, which tells a user nothing.
TEST(ExceptionDisplay, NeverShowsABareExceptionType)
{
    const struct {
        const char* name;
        std::function<void()> handler;
        std::string shown;
    } rows[] {
        {"out of memory", [] { throw std::bad_alloc(); }, "Not enough memory: the command was not finished."},
        {"array too long", [] { throw std::bad_array_new_length(); },
            "Not enough memory: the command was not finished."},
        {"a bug", [] { std::function<void()>()(); },
            "Internal error: the command was not finished (bad_function_call)."},
        {"the program's own message", [] { throw Exception("/s/a.wav: cannot open: No such file or directory"); },
            "/s/a.wav: cannot open: No such file or directory"},
        {"a system failure",
            [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
            std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)).what()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Application->HandleEvent(row.handler);
        const std::vector<MessageBoxRequest> shown = TakeMessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, row.shown);
        EXPECT_EQ(shown[0].Flags, UINT(MB_OK | MB_ICONERROR));
    }
}

// The loop: Run shows the main form, survives a failing handler, and returns when
// the main form is closed.
TEST(ApplicationLoop, RunsUntilTheMainFormCloses)
{
    TLayerForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TLayerForm> owned(form);
    form->SetBorderIcons({biSystemMenu, biMinimize});
    form->GoBitBtn->OnClick = [](TObject*) { throw Exception("first click fails"); };
    Desktop().Post([form] { PeerOf<NullButtonPeer>(form->GoBitBtn).Click(); });
    Desktop().Post([form] { PeerOf<NullButtonPeer>(form->OkBitBtn).Click(); });
    Desktop().Post([form] { PeerOf<NullFormPeer>(form).RequestClose(); });
    Desktop().Post([form] { PeerOf<NullButtonPeer>(form->OkBitBtn).Click(); }); // after the end: never run
    Application->Run();
    EXPECT_EQ(form->Calls, (std::vector<std::string> {"FormShow:LayerForm", "OkBitBtnClick:OkBitBtn"}));
    const std::vector<MessageBoxRequest> shown = TakeMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "first click fails");
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(PeerOf<NullFormPeer>(form).Visible);
    EXPECT_TRUE(Application->Terminated());
    Application->ProcessMessages(); // the event left over
}

TEST(RunInBackground, RethrowsWhatTheWorkThrew)
{
    EXPECT_THROW(Application->RunInBackground([] { throw std::bad_alloc(); }), std::bad_alloc);
    try {
        Application->RunInBackground([] { throw Exception("disk full"); });
        FAIL() << "nothing rethrown";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "disk full");
    }
}

// A click during the work is dropped, not kept for later; a close request waits
// until the handler that started the work has shown its outcome.
TEST(RunInBackground, DropsInputAndHoldsTheCloseUntilTheOutcomeIsShown)
{
    TLayerForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TLayerForm> owned(form);
    form->SetBorderIcons({biSystemMenu, biMinimize});
    form->Show();
    bool workRan = false;
    form->GoBitBtn->OnClick = [&](TObject*) {
        Application->RunInBackground([&] {
            // The user acts while the work runs (the loop runs these on its thread).
            Desktop().Post([form] { PeerOf<NullButtonPeer>(form->OkBitBtn).Click(); });
            Desktop().Post([form] { PeerOf<NullFormPeer>(form).RequestClose(); });
            workRan = true;
        });
        EXPECT_TRUE(form->Visible()) << "closed before the outcome was shown";
        Application->MessageBox("joined", "Chainaroo", MB_OK);
    };
    PeerOf<NullButtonPeer>(form->GoBitBtn).Click();
    EXPECT_TRUE(workRan);
    EXPECT_EQ(form->Calls, std::vector<std::string> {"FormShow:LayerForm"});
    const std::vector<MessageBoxRequest> shown = TakeMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "joined");
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
