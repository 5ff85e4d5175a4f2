// The window while the engine joins: the engine runs beside it, so the window is
// painted all along (left and brought back, it is drawn again in the busy state),
// what the user does to it meanwhile is ignored, then and afterwards, and closing
// it waits for the join. The engine is a stand-in held until the test lets it go;
// the test acts from the event loop while the join runs.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AboutU.h"
#include "CommandTesting.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "classlib/Application.h"
#include "testsupport/JoinInterception.h"
#include "testsupport/SoundPlayerTesting.h"
#include "testsupport/temp_dir.h"

using namespace driver;

namespace {

// A join that holds the engine's thread until the test releases it. A window that
// gives the test no turn while the engine runs would hold it for good: after a
// while the join ends unreleased, failing, and the test fails instead of hanging.
class HeldJoin {
public:
    HeldJoin()
    {
        SetJoinFunctionForTesting([this](const char*, const char**, std::int32_t) {
            std::unique_lock lock(mutex_);
            ++calls_;
            running_ = true;
            const bool released = changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            running_ = false;
            return released;
        });
    }
    ~HeldJoin()
    {
        Release();
        SetJoinFunctionForTesting({});
    }
    HeldJoin(const HeldJoin&) = delete;
    HeldJoin& operator=(const HeldJoin&) = delete;

    void Release()
    {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    bool Running() const
    {
        const std::lock_guard lock(mutex_);
        return running_;
    }
    int Calls() const
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool running_ = false;
    bool released_ = false;
    int calls_ = 0;
};

// Clicks "&Go!" and runs `whileJoining` from the loop once the engine runs; then the
// engine is released. False when the test had no turn while the engine ran.
bool JoinWhile(HeldJoin& engine, const std::function<void()>& whileJoining)
{
    bool hadTurn = false;
    bool posted = false;
    Post([&] {
        if (ProcessEventsUntil([&] { return engine.Running(); })) {
            hadTurn = true;
            whileJoining();
        }
        engine.Release();
        posted = true;
    });
    Click(*Form1->GoBitBtn);
    // Where the click kept the loop until the join's end, the posted call runs now.
    EXPECT_TRUE(ProcessEventsUntil([&] { return posted; }, 60'000));
    return hadTurn;
}

// Every control of the form that is shown, and the form itself, on the screen as
// they stand.
bool WholeWindowPainted(const TForm& form)
{
    if (!PaintedAsItStands(form))
        return false;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(form.Components(i));
        if (control != nullptr && ShownVisible(*control) && !PaintedAsItStands(*control))
            return false;
    }
    return true;
}

class JoinInBackground : public testing::Test {
protected:
    fixtures::TempDir folder_;
    const std::string output_ = folder_ / "joined.wav";
    const Names samples_ {"/s/one.wav", "/s/two.wav", "/s/three.wav"};

    void SetUp() override
    {
        SetListClicked(samples_, 1);
        Type(*Form1->OutWaveEdit, output_);
    }
    void TearDown() override { SetList({}); }
};

} // namespace

TEST_F(JoinInBackground, WindowIsPaintedWhileTheEngineRuns)
{
    HeldJoin engine;
    const MessageBoxes boxes;
    bool painted = false;
    std::string caption;
    bool buttonEnabled = true;
    bool listEnabled = true;
    const bool hadTurn = JoinWhile(engine, [&] {
        MinimizeAndRestore(*Form1);
        painted = ProcessEventsUntil([] { return WholeWindowPainted(*Form1); });
        caption = ShownText(*Form1->GoBitBtn);
        buttonEnabled = ShownEnabled(*Form1->GoBitBtn);
        listEnabled = ShownEnabled(*Form1->ListBox1);
    });

    ASSERT_TRUE(hadTurn) << "the window handled no event while the engine ran";
    EXPECT_TRUE(painted) << "the window was not drawn again while the engine ran";
    EXPECT_EQ(caption, "Makin'");
    EXPECT_FALSE(buttonEnabled);
    EXPECT_FALSE(listEnabled);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Success!!!!");
    EXPECT_EQ(ShownText(*Form1->GoBitBtn), "&Go!");
}

// Every button, the keys and access keys, a double click and a drop, while the
// engine runs: none of them acts, then or once the join is over.
TEST_F(JoinInBackground, InputWhileTheEngineRunsIsIgnored)
{
    HeldJoin engine;
    const FileDialogAnswers dialogs(std::nullopt);
    const SoundCallRecorder sounds;
    const MessageBoxes boxes;
    const bool hadTurn = JoinWhile(engine, [&] {
        for (TBitBtn* button : {Form1->AddBitBtn, Form1->DelBitBtn, Form1->UpBitBtn, Form1->DownBitBtn,
                 Form1->PlayBitBtn, Form1->OutWaveBitBtn, Form1->ListOpenBitBtn, Form1->ListSaveBitBtn,
                 Form1->SetOptBitBtn, Form1->BitBtn1, Form1->GoBitBtn})
            Click(*button);
        DoubleClickRow(*Form1->ListBox1, 0);
        Focus(*Form1->OutWaveEdit);
        PressKey(Key::Backspace);
        PressKey(Key::Enter);
        Focus(*Form1->AddBitBtn);
        PressKey(Key::Space);
        // Del, Up, Add, Open List, Config, About.
        for (char letter : {'l', 'u', 'a', 'o', 'c', 'b'})
            PressAccessKey(letter);
        try {
            DropFiles(*Form1, {"/s/dropped.wav"});
        } catch (const DriverError&) {
            // Refusing the drag is ignoring it too.
        }
        ProcessEvents();
    });
    ProcessEvents();

    ASSERT_TRUE(hadTurn) << "the window handled no event while the engine ran";
    EXPECT_EQ(engine.Calls(), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Success!!!!");
    EXPECT_FALSE(FormShown(*Form3));

    // The window answers again: an access key, as pressed above, opens About. A
    // button may click a while after its access key (Qt shows it pressed first):
    // anything the join left behind has acted by the time About is up.
    Focus(*Form1->OutWaveEdit);
    PressAccessKey('b');
    EXPECT_TRUE(ProcessEventsUntil([] { return FormShown(*Form3); }));
    Click(*Form3->BitBtn1);

    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(sounds.Calls().empty());
    EXPECT_FALSE(FormShown(*Form2));
    EXPECT_TRUE(FormEnabled(*Form1));
    EXPECT_EQ(ListNames(), samples_);
    EXPECT_EQ(SelectedRows(), Rows {1});
    EXPECT_EQ(ShownText(*Form1->OutWaveEdit), output_);
}

// Closing the window while the engine runs: it stays until the join is over and
// its outcome is shown, then closes. (Last: the program ends with it.)
TEST_F(JoinInBackground, CloseWaitsForTheJoin)
{
    HeldJoin engine;
    bool shownAtBox = false;
    const MessageBoxes boxes([&] { shownAtBox = FormShown(*Form1) && !Application->Terminated(); });
    bool stayed = false;
    const bool hadTurn = JoinWhile(engine, [&] {
        RequestClose(*Form1);
        ProcessEvents();
        stayed = FormShown(*Form1) && !Application->Terminated() && engine.Running();
    });

    ASSERT_TRUE(hadTurn) << "the window handled no event while the engine ran";
    EXPECT_TRUE(stayed) << "the window closed while the engine ran";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Success!!!!");
    EXPECT_TRUE(shownAtBox);
    EXPECT_FALSE(FormShown(*Form1));
    EXPECT_TRUE(Application->Terminated());
}
