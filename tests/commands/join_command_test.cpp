// The join behind "&Go!", end to end on real WAV files: the output byte for byte
// with and without silence, the busy state while the engine runs, and what the
// user is told afterwards.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "CommandTesting.h"
#include "OptionU.h"
#include "StrandleU.h"
#include "sound/PlaySound.h"
#include "splicor/strandle.h"
#include "system/MessageBoxFlags.h"
#include "testsupport/JoinInterception.h"
#include "testsupport/SoundPlayerTesting.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/wav_builder.h"

using namespace driver;
using fixtures::Bytes;

namespace {
// Distinct sample bytes for the n-th file, odd lengths included.
// Whole 16-bit frames: the join leaves a partial last frame out.
Bytes Samples(int n)
{
    return Bytes(static_cast<std::size_t>(10 + 8 * n), static_cast<unsigned char>('a' + n));
}
const Bytes kSilence(6, 0);

// What the window shows while the engine runs, or when a message box is up.
struct WindowState {
    std::string caption;
    bool buttonEnabled = false;
    bool listEnabled = false;
    bool operator==(const WindowState&) const = default;
};
void PrintTo(const WindowState& state, std::ostream* out)
{
    *out << "{\"" << state.caption << "\", button " << (state.buttonEnabled ? "enabled" : "disabled") << ", list "
         << (state.listEnabled ? "enabled" : "disabled") << "}";
}
WindowState ShownState()
{
    return {ShownText(*Form1->GoBitBtn), ShownEnabled(*Form1->GoBitBtn), ShownEnabled(*Form1->ListBox1)};
}
const WindowState kIdle {"&Go!", true, true};
const WindowState kBusy {"Makin'", false, false};

// One engine call as the command made it.
struct JoinCall {
    std::string output;
    Names inputs;
    WindowState state;
    bool painted = false;
    bool separateBuffers = true;
};

// Watches the engine calls and passes each on to the real engine (or answers it).
// The window is looked at from its own thread, whichever thread the engine runs on.
class JoinWatch {
public:
    explicit JoinWatch(std::function<bool()> instead = {})
    {
        SetJoinFunctionForTesting([this, instead](const char* output, const char** inputs, std::int32_t count) {
            JoinCall call {output, {}, {}, false};
            RunOnLoopThread([&call] {
                call.state = ShownState();
                call.painted = PaintedAsItStands(*Form1->GoBitBtn) && PaintedAsItStands(*Form1->ListBox1);
            });
            for (std::int32_t i = 0; i < count; ++i) {
                call.inputs.emplace_back(inputs[i]);
                // Each path has a buffer of its own, shared with no other entry.
                for (std::int32_t j = 0; j < i; ++j) {
                    const char* end = inputs[j] + std::strlen(inputs[j]);
                    call.separateBuffers &= inputs[i] > end || inputs[i] + std::strlen(inputs[i]) < inputs[j];
                }
            }
            calls_.push_back(call);
            return instead ? instead() : EngineStrandle(output, inputs, count);
        });
    }
    ~JoinWatch() { SetJoinFunctionForTesting({}); }
    JoinWatch(const JoinWatch&) = delete;
    JoinWatch& operator=(const JoinWatch&) = delete;
    const std::vector<JoinCall>& Calls() const { return calls_; }

private:
    std::vector<JoinCall> calls_;
};

// Commits a silence file through the silence settings window, as a user does.
void ChooseSilence(const std::string& path, bool silenceOn)
{
    Click(*Form1->SetOptBitBtn);
    if (ShownChecked(*Form2->NoMuteCheckBox))
        Toggle(*Form2->NoMuteCheckBox);
    Paste(*Form2->MuteWaveEdit, path); // pasted: the path may be thousands of characters long
    Click(*Form2->OkBitBtn);
    EXPECT_EQ(Form1->MuteFileName(), path);
    if (!silenceOn) {
        Click(*Form1->SetOptBitBtn);
        Toggle(*Form2->NoMuteCheckBox);
        Click(*Form2->OkBitBtn);
    }
}

// How many continuation bytes follow a UTF-8 lead byte; -1 for a byte no character starts with.
int ContinuationBytes(unsigned char lead)
{
    if (lead < 0x80)
        return 0;
    if ((lead & 0xE0) == 0xC0)
        return 1;
    if ((lead & 0xF0) == 0xE0)
        return 2;
    if ((lead & 0xF8) == 0xF0)
        return 3;
    return -1;
}

// True when no character of `text` is cut short.
bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int following = ContinuationBytes(static_cast<unsigned char>(text[i]));
        if (following < 0 || text.size() - i - 1 < static_cast<std::size_t>(following))
            return false;
        for (int k = 0; k < following; ++k) {
            if ((static_cast<unsigned char>(text[++i]) & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

class JoinCommand : public testing::Test {
protected:
    fixtures::TempDir folder_;
    std::string silence_ = folder_ / "quiet.wav";

    void SetUp() override { fixtures::writeFile(silence_, fixtures::canonicalWav(kSilence)); }

    // n sample files s0.wav ... in the list, the output name typed in.
    Names ListSamples(int n, const std::string& output)
    {
        Names paths;
        for (int i = 0; i < n; ++i) {
            paths.push_back(folder_ / ("s" + std::to_string(i) + ".wav"));
            fixtures::writeFile(paths.back(), fixtures::canonicalWav(Samples(i)));
        }
        SetList(paths);
        Type(*Form1->OutWaveEdit, output);
        return paths;
    }
};
} // namespace

TEST_F(JoinCommand, JoinsListedSamples)
{
    const struct {
        int count;
        bool silenceOn;
    } rows[] {{2, true}, {4, true}, {2, false}, {3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.count) + (row.silenceOn ? ", silence on" : ", silence off"));
        ChooseSilence(silence_, row.silenceOn);
        const std::string output = folder_ / "joined.wav";
        std::filesystem::remove(output);
        const Names samples = ListSamples(row.count, output);
        ClickRow(*Form1->ListBox1, row.count - 1);

        Names expectedInputs;
        Bytes expectedSamples;
        for (int i = 0; i < row.count; ++i) {
            expectedInputs.push_back(samples[static_cast<std::size_t>(i)]);
            const Bytes sample = Samples(i);
            expectedSamples.insert(expectedSamples.end(), sample.begin(), sample.end());
            if (row.silenceOn && i + 1 < row.count) {
                expectedInputs.push_back(silence_);
                expectedSamples.insert(expectedSamples.end(), kSilence.begin(), kSilence.end());
            }
        }

        const JoinWatch engine;
        std::vector<WindowState> statesAtMessage;
        const MessageBoxes boxes([&] { statesAtMessage.push_back(ShownState()); });
        Click(*Form1->GoBitBtn);

        ASSERT_EQ(engine.Calls().size(), 1u);
        const JoinCall& call = engine.Calls()[0];
        EXPECT_EQ(call.output, output);
        EXPECT_EQ(call.inputs, expectedInputs);
        EXPECT_TRUE(call.separateBuffers);
        EXPECT_EQ(call.state, kBusy);
        EXPECT_TRUE(call.painted) << "the busy state was not on the screen while the engine ran";
        EXPECT_EQ(fixtures::readFile(output), fixtures::canonicalWav(expectedSamples));

        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, "Success!!!!");
        EXPECT_EQ(boxes.Shown()[0].Caption, "Chainaroo");
        EXPECT_EQ(boxes.Shown()[0].Flags, MB_OK);
        EXPECT_EQ(statesAtMessage.at(0), kIdle);
        EXPECT_EQ(ListNames(), samples);
        EXPECT_EQ(SelectedRows(), Rows {row.count - 1});
    }
}

// Go! is disabled while the engine runs, which moves the focus on; a join started
// from the focused Go! button gives it the focus back, so the next Space joins again
// rather than pressing whatever button took the focus.
TEST_F(JoinCommand, FocusReturnsToGoAfterJoin)
{
    ChooseSilence(silence_, false);
    ListSamples(2, folder_ / "joined.wav");
    for (const Key key : {Key::Space, Key::Enter}) {
        const JoinWatch engine;
        const MessageBoxes boxes;
        Focus(*Form1->GoBitBtn);
        PressKey(key);
        ASSERT_EQ(engine.Calls().size(), 1u);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(FocusedControl(*Form1), static_cast<const TControl*>(Form1->GoBitBtn));
    }
}

TEST_F(JoinCommand, FewerThanTwoSamplesDoNothing)
{
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        const std::string output = folder_ / "nothing.wav";
        ListSamples(count, output);
        const JoinWatch engine;
        const MessageBoxes boxes;
        Click(*Form1->GoBitBtn);
        EXPECT_EQ(engine.Calls().size(), 0u);
        EXPECT_EQ(boxes.Shown().size(), 0u);
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_EQ(ShownState(), kIdle);
    }
}

// A failed join says why, naming the file, after the idle state is back.
TEST_F(JoinCommand, FailureIsReported)
{
    for (bool silenceOn : {false, true}) {
        SCOPED_TRACE(silenceOn ? "missing silence file" : "missing sample");
        const std::string missingSilence = folder_ / "gone.wav";
        ChooseSilence(silenceOn ? missingSilence : silence_, silenceOn);
        const std::string output = folder_ / "failed.wav";
        const Names samples = ListSamples(2, output);
        if (!silenceOn) {
            ASSERT_TRUE(std::filesystem::remove(samples[1]));
        }
        std::vector<WindowState> statesAtMessage;
        const MessageBoxes boxes([&] { statesAtMessage.push_back(ShownState()); });
        Click(*Form1->GoBitBtn);

        ASSERT_EQ(boxes.Shown().size(), 1u);
        const std::string named = silenceOn ? missingSilence : samples[1];
        EXPECT_EQ(boxes.Shown()[0].Text, named + ": cannot open: No such file or directory");
        EXPECT_EQ(boxes.Shown()[0].Caption, "Chainaroo");
        EXPECT_EQ(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
        EXPECT_EQ(statesAtMessage.at(0), kIdle);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// Every path must fit a 4095-character buffer: a longer one refuses the join
// before anything changes; the silence path counts only with silence on.
TEST_F(JoinCommand, OverlongPathRefusesJoin)
{
    const struct {
        const char* name;
        int sampleLength; // in bytes
        int silenceLength;
        std::string filler; // what the paths are made of
        bool silenceOn;
        std::string refusal;
    } rows[] {
        {"sample of 4095 fits", 4095, 20, "p", true, ""},
        {"sample of 4096", 4096, 20, "p", true, "Sample 2"},
        {"silence path of 4095 fits", 30, 4095, "p", true, ""},
        {"silence path of 5000", 30, 5000, "p", true, "Silence file"},
        {"silence path of 5000, silence off", 30, 5000, "p", false, ""},
        {"three-byte characters", 29, 6005, "ド", true, "Silence file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto pathOf = [&row](int length) {
            std::string path = "/";
            for (std::size_t i = 0; i < static_cast<std::size_t>(length - 5) / row.filler.size(); ++i)
                path += row.filler;
            return path + ".wav";
        };
        ChooseSilence(pathOf(row.silenceLength), row.silenceOn);
        SetList({"/a.wav", pathOf(row.sampleLength)});

        const JoinWatch engine([] { return true; });
        const MessageBoxes boxes;
        Click(*Form1->GoBitBtn);

        EXPECT_EQ(ShownState(), kIdle);
        if (row.refusal.empty()) {
            ASSERT_EQ(engine.Calls().size(), 1u);
            EXPECT_EQ(engine.Calls()[0].inputs.at(row.silenceOn ? 2 : 1), pathOf(row.sampleLength));
            EXPECT_EQ(boxes.Shown().at(0).Text, "Success!!!!");
            continue;
        }
        EXPECT_EQ(engine.Calls().size(), 0u);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const std::string& text = boxes.Shown()[0].Text;
        EXPECT_TRUE(text.starts_with(row.refusal) && text.find("too long") != std::string::npos) << text;
        // The path is shortened for the box, between characters.
        EXPECT_TRUE(IsUtf8(text)) << text;
        EXPECT_EQ(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
    }
}

// Names that are not valid text keep their bytes from the desktop's drop to
// the list, the engine (which reads the files) and the player.
TEST_F(JoinCommand, NamesKeepTheirBytes)
{
    ChooseSilence(silence_, true);
    const Names names {folder_ / "caf\xE9.wav", folder_ / "\xFF\xFE take.wav"};
    fixtures::writeFile(names[0], fixtures::canonicalWav(Samples(0)));
    fixtures::writeFile(names[1], fixtures::canonicalWav(Samples(1)));
    SetList({});
    DropFiles(*Form1, names);
    const TStrings& items = *Form1->ListBox1->Items();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Strings(0), names[0]);
    EXPECT_EQ(items.Strings(1), names[1]);

    ClickRow(*Form1->ListBox1, 1);
    {
        const SoundCallRecorder sounds;
        Click(*Form1->PlayBitBtn);
        EXPECT_EQ(sounds.Calls(), (std::vector<SoundCall> {{names[1], SND_ASYNC}}));
    }

    const std::string output = folder_ / "bytes.wav";
    Type(*Form1->OutWaveEdit, output);
    const JoinWatch engine;
    const MessageBoxes boxes;
    Click(*Form1->GoBitBtn);
    ASSERT_EQ(engine.Calls().size(), 1u);
    EXPECT_EQ(engine.Calls()[0].inputs, (Names {names[0], silence_, names[1]}));
    EXPECT_EQ(fixtures::readFile(output), fixtures::canonicalWav(fixtures::concat({Samples(0), kSilence, Samples(1)})));
    EXPECT_EQ(boxes.Shown().at(0).Text, "Success!!!!");
}

// An exception in the join is shown, and the window is idle again.
TEST_F(JoinCommand, ExceptionEndsBusyState)
{
    ChooseSilence(silence_, true);
    ListSamples(3, folder_ / "thrown.wav");
    const JoinWatch engine([]() -> bool { throw std::bad_alloc(); });
    std::vector<WindowState> statesAtMessage;
    const MessageBoxes boxes([&] { statesAtMessage.push_back(ShownState()); });
    Click(*Form1->GoBitBtn);
    ASSERT_EQ(engine.Calls().size(), 1u);
    EXPECT_EQ(engine.Calls()[0].state, kBusy);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(statesAtMessage.at(0), kIdle);
}
