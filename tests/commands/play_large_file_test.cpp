// Play one of a WAV file of nearly 4 GiB, as the main window runs it, heard
// through a sound server of the test's own while the program may take no more
// than a fraction of that memory: the sound starts, nothing is shown, and the
// window takes a click while the file plays.
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CommandTesting.h"
#include "StrandleU.h"
#include "private_sound_server.h"
#include "recording_levels.h"
#include "sound/PlaySound.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/wav_builder.h"

using namespace driver;

namespace {

using soundtest::kRecordRate;

constexpr double kToneSeconds = 0.3;
// The recording's 2 ms windows at both ends of the tone.
constexpr double kToleranceSeconds = 0.005;
// A safety net for a stuck server: the sound starts within a fraction of this.
constexpr int kWaitSeconds = 5;
// More than the program needs to play, far less than a data chunk of 4 GiB.
constexpr std::uint64_t kHeadroomBytes = std::uint64_t(1) << 30;

// The address space the process holds now.
std::uint64_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * std::uint64_t(::sysconf(_SC_PAGESIZE));
}

// While alive, the process may map no more than `headroom` beyond what it maps now.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::uint64_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &before_);
        rlimit limited = before_;
        limited.rlim_cur = AddressSpaceInUse() + headroom;
        set_ = ::setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &before_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool Set() const { return set_; }

private:
    rlimit before_ {};
    bool set_ = false;
};

// A file whose data chunk holds as many frames as a chunk can (nearly 4 GiB):
// the loud tone first, then zero bytes that take no room on the disk (silence,
// but for 8-bit samples, where they are a sound at full scale).
void WriteHugeToneFile(const std::string& path, const fixtures::Tone& tone)
{
    const auto frameBytes = std::uint32_t(tone.sampleBytes * tone.channels);
    const std::uint32_t dataSize = (UINT32_MAX - 64) / frameBytes * frameBytes;
    const fixtures::Format format {.channels = std::uint16_t(tone.channels),
        .sampleRate = std::uint32_t(tone.sampleRate),
        .bitsPerSample = std::uint16_t(8 * tone.sampleBytes)};
    const fixtures::Bytes sound = fixtures::toneSamples(tone);
    constexpr std::uint32_t kHeaderSize = 44;
    const fixtures::Bytes head = fixtures::riffFile(
        {{"fmt ", fixtures::fmtBody(format)}, {"data", sound, dataSize}}, "WAVE", kHeaderSize - 8 + dataSize, false);
    fixtures::writeFile(path, head);
    std::filesystem::resize_file(path, kHeaderSize + std::uint64_t(dataSize));
}

std::string Describe(const std::vector<soundtest::LevelRun>& runs)
{
    std::string text;
    for (const soundtest::LevelRun& run : runs)
        text += std::to_string(int(run.Kind)) + ": " + std::to_string(run.Seconds) + " s; ";
    return text;
}

// Done once sound has been heard for `seconds` in all.
std::function<bool(const soundtest::SinkRecorder::Samples&)> HeardFor(double seconds)
{
    return [seconds](const soundtest::SinkRecorder::Samples& samples) {
        double heard = 0;
        for (const soundtest::LevelRun& run : soundtest::Sounds(samples, kRecordRate))
            heard += run.Seconds;
        return heard >= seconds;
    };
}

std::string FormatName(const fixtures::Tone& tone)
{
    return std::to_string(8 * tone.sampleBytes) + "_bit_" + std::to_string(tone.channels) + "_channels";
}

} // namespace

namespace fixtures {
void PrintTo(const Tone& tone, std::ostream* os)
{
    *os << FormatName(tone);
}
} // namespace fixtures

namespace {

class PlayLargeFile : public testing::TestWithParam<fixtures::Tone> {
protected:
    static void SetUpTestSuite()
    {
        server_ = new soundtest::PrivateSoundServer;
        // Read by the audio system when it first connects, at the first playback.
        qputenv("PULSE_SERVER", server_->Address().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        sndPlaySoundA(nullptr, SND_NODEFAULT);
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        if (!server_->Failure().isEmpty())
            GTEST_SKIP() << "no private sound server: " << server_->Failure().toStdString();
        recorder_ = std::make_unique<soundtest::SinkRecorder>(*server_);
    }
    void TearDown() override { sndPlaySoundA(nullptr, SND_NODEFAULT); }

    static soundtest::PrivateSoundServer* server_;
    std::unique_ptr<soundtest::SinkRecorder> recorder_;
};

soundtest::PrivateSoundServer* PlayLargeFile::server_ = nullptr;

TEST_P(PlayLargeFile, StartsAtOnceInLittleMemoryAndTheWindowTakesClicks)
{
    const fixtures::TempDir dir;
    const std::string huge = dir / "huge.wav";
    WriteHugeToneFile(huge, GetParam());
    SetListClicked({huge, dir / "other.wav"}, 0);

    const MessageBoxes boxes;
    {
        const AddressSpaceLimit limit(kHeadroomBytes);
        ASSERT_TRUE(limit.Set());
        Click(*Form1->PlayBitBtn);
        if (recorder_->RecordUntil(HeardFor(0.1), kWaitSeconds)) {
            // While the file plays, a click on another row selects it.
            ClickRow(*Form1->ListBox1, 1);
            EXPECT_EQ(SelectedRows(), Rows {1});
            EXPECT_TRUE(recorder_->RecordUntil(HeardFor(kToneSeconds - kToleranceSeconds), kWaitSeconds))
                << "the tone stopped: " << Describe(soundtest::Sounds(recorder_->Recorded(), kRecordRate));
        }
    }

    for (const MessageBoxRequest& box : boxes.Shown())
        ADD_FAILURE() << "a message box came up: " << box.Text;
    const std::vector<soundtest::LevelRun> heard = soundtest::Sounds(recorder_->Recorded(), kRecordRate);
    ASSERT_FALSE(heard.empty()) << "nothing heard";
    EXPECT_EQ(heard[0].Kind, soundtest::Level::Loud) << "not the file's tone: " << Describe(heard);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlayLargeFile,
    testing::Values(fixtures::Tone {.seconds = kToneSeconds, .amplitude = 0.9},
        fixtures::Tone {.seconds = kToneSeconds, .amplitude = 0.9, .sampleBytes = 1, .channels = 2},
        fixtures::Tone {.seconds = kToneSeconds, .amplitude = 0.9, .sampleBytes = 3, .sampleRate = 48000}),
    [](const auto& info) { return FormatName(info.param); });

} // namespace
