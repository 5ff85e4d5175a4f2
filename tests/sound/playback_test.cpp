// Real playback: sndPlaySoundA plays into a private sound server whose output
// is recorded, and the recording shows what a listener would have heard.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "private_sound_server.h"
#include "recording_levels.h"
#include "sound/PlaySound.h"
#include "testsupport/file_bytes.h"
#include "testsupport/qt_bytes.h"

namespace {

using namespace soundtest;
using namespace fixtures;

// How far a recorded length may stray from the played one: the recording's
// 2 ms windows at both ends, far less than a lost buffer of the device.
constexpr double kToleranceSeconds = 0.005;
// How long silence must last before RecordUntilSoundEnds takes the sound as over.
constexpr double kSilenceAfterSeconds = 0.3;
constexpr double kDefaultSoundSeconds = 0.2;

// Not owned: set in the environment's SetUp and cleared in its TearDown, so the fixtures may
// dereference it while tests run, but not before or after.
PrivateSoundServer* server = nullptr;

class SoundServerEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        owned_ = std::make_unique<PrivateSoundServer>();
        server = owned_.get();
        // Read by the audio system when it first connects, at the first playback.
        qputenv("PULSE_SERVER", server->Address().toLocal8Bit());
    }
    void TearDown() override
    {
        // Playback is stopped while the server still runs, and the plain pointer is cleared before
        // its owner destroys the server.
        sndPlaySoundA(nullptr, SND_NODEFAULT);
        server = nullptr;
        owned_.reset();
    }

private:
    std::unique_ptr<PrivateSoundServer> owned_;
};

// Turns the runs into text for failure messages, such as "quiet 0.500000 s; ". The run's Kind
// indexes the names, so their order must follow the values of Level.
std::string Describe(const std::vector<LevelRun>& runs)
{
    static const char* names[] = {"silent", "quiet", "loud"};
    std::string text;
    for (const LevelRun& run : runs)
        text += std::string(names[int(run.Kind)]) + " " + std::to_string(run.Seconds) + " s; ";
    return text;
}

class Playback : public testing::Test {
protected:
    void SetUp() override
    {
        // A machine without a usable server skips the test instead of failing it. This check comes
        // first because a recorder needs a running server to connect to.
        if (!server->Failure().isEmpty())
            GTEST_SKIP() << "no private sound server: " << server->Failure().toStdString();
        ASSERT_TRUE(dir_.isValid());
        recorder_ = std::make_unique<SinkRecorder>(*server);
        // The recorder's constructor has already waited for samples, so an empty recording here
        // means that parec ended or the wait ran out.
        ASSERT_FALSE(recorder_->Recorded().empty()) << "the recorder delivers nothing";
    }

    std::string WriteFile(const QString& name, const QByteArray& bytes)
    {
        // Written bytes may sit in the QFile's buffer until it is destroyed on return, so the file
        // is complete by the time the caller plays it.
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            << file.fileName().toStdString();
        return QFile::encodeName(file.fileName()).toStdString();
    }

    bool RecordUntilSoundEnds()
    {
        // The condition sees the recording from the fixture's start, not just what arrived since
        // this call.
        return recorder_->RecordUntil([](const SinkRecorder::Samples& samples) {
            return EndedWithSilence(samples, kRecordRate, kSilenceAfterSeconds);
        });
    }

    bool RecordSoundFor(double seconds)
    {
        // Adds up the lengths of the runs of sound, so the silence before playback starts does not
        // count towards the time asked for.
        return recorder_->RecordUntil([seconds](const SinkRecorder::Samples& samples) {
            double heard = 0;
            for (const LevelRun& run : Sounds(samples, kRecordRate))
                heard += run.Seconds;
            return heard >= seconds;
        });
    }

    bool RecordFor(double seconds)
    {
        // Counted from the present end of the recording: 0.5 s at 44100 samples a second asks for
        // 22050 more samples than are there now.
        const std::size_t until = recorder_->Recorded().size() + std::size_t(seconds * kRecordRate);
        return recorder_->RecordUntil(
            [until](const SinkRecorder::Samples& samples) { return samples.size() >= until; });
    }

    std::vector<LevelRun> Heard() const { return Sounds(recorder_->Recorded(), kRecordRate); }

    QTemporaryDir dir_;
    std::unique_ptr<SinkRecorder> recorder_;
};

struct WholeCase {
    std::string Name;
    Tone Sound;
};

void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WholeSound : public Playback, public testing::WithParamInterface<WholeCase> { };

TEST_P(WholeSound, PlaysFromFirstSampleToLast)
{
    const Tone& tone = GetParam().Sound;
    const std::string path = WriteFile("tone.wav", toQt(toneWave(tone)));

    // The call returns while the tone is still to be played. RecordUntilSoundEnds then runs the
    // event loop, which the player needs as well as the recorder.
    EXPECT_EQ(sndPlaySoundA(path.c_str(), SND_ASYNC), 1);
    ASSERT_TRUE(RecordUntilSoundEnds()) << Describe(Runs(recorder_->Recorded(), kRecordRate));

    const std::vector<LevelRun> heard = Heard();
    // A single run also shows that the tone was not broken up: a silent gap inside it would split
    // it into two runs.
    ASSERT_EQ(heard.size(), 1u) << Describe(heard);
    std::cout << GetParam().Name << ": played " << tone.seconds << " s, recorded " << heard[0].Seconds << " s\n";
    EXPECT_NEAR(heard[0].Seconds, tone.seconds, kToleranceSeconds);
    EXPECT_EQ(heard[0].Kind, Level::Quiet) << "a tone of half full scale, heard " << Describe(heard);
}

// The names use underscores because GoogleTest accepts just letters, digits and underscores in the
// names of parameterised tests.
INSTANTIATE_TEST_SUITE_P(Formats, WholeSound,
    testing::Values(WholeCase {"Half_second_16_bit", {.seconds = 0.5}}, WholeCase {"Blip_of_50_ms", {.seconds = 0.05}},
        WholeCase {"Stereo_8_bit_22050_Hz", {.seconds = 0.3, .sampleBytes = 1, .channels = 2, .sampleRate = 22050}},
        WholeCase {"Mono_24_bit_48000_Hz", {.seconds = 0.3, .sampleBytes = 3, .sampleRate = 48000}},
        WholeCase {"Stereo_float", {.seconds = 0.3, .formatTag = kFloat, .sampleBytes = 4, .channels = 2}}),
    [](const auto& info) { return info.param.Name; });

// The name's bytes open the file, not the default sound, though they are no text.
TEST_F(Playback, NameThatIsNoTextPlaysTheFile)
{
    // The path is joined as bytes, since passing the byte E9 through a QString could change it.
    // The tone lasts 0.5 s and the default sound 0.2 s, so the recorded length tells which of them
    // was played.
    const std::string path = QFile::encodeName(dir_.path()).toStdString() + "/caf\xE9.wav";
    fixtures::writeFile(path, toneWave({.seconds = 0.5}));

    EXPECT_EQ(sndPlaySoundA(path.c_str(), SND_ASYNC), 1);
    ASSERT_TRUE(RecordUntilSoundEnds());
    const std::vector<LevelRun> heard = Heard();
    ASSERT_EQ(heard.size(), 1u) << Describe(heard);
    EXPECT_NEAR(heard[0].Seconds, 0.5, kToleranceSeconds);
}

TEST_F(Playback, NewSoundCutsOffTheOneStillPlaying)
{
    // The two amplitudes fall into different levels, 0.3 into Quiet and 0.9 into Loud, so the
    // recording splits into two runs even where one sound follows the other without a pause.
    const std::string longTone = WriteFile("long.wav", toQt(toneWave({.seconds = 3, .amplitude = 0.3})));
    const std::string shortTone = WriteFile("short.wav", toQt(toneWave({.seconds = 0.3, .amplitude = 0.9})));

    ASSERT_EQ(sndPlaySoundA(longTone.c_str(), SND_ASYNC), 1);
    // Waits until the first tone is really heard; replacing it earlier might leave no trace of it
    // in the recording, and two runs are expected below.
    ASSERT_TRUE(RecordSoundFor(0.2));
    EXPECT_EQ(sndPlaySoundA(shortTone.c_str(), SND_ASYNC), 1);
    ASSERT_TRUE(RecordUntilSoundEnds());

    const std::vector<LevelRun> heard = Heard();
    ASSERT_EQ(heard.size(), 2u) << Describe(heard);
    EXPECT_EQ(heard[0].Kind, Level::Quiet);
    // Half of the tone's 3 s: loose enough for what is already buffered when the new sound comes,
    // yet well short of playing to the end.
    EXPECT_LT(heard[0].Seconds, 1.5) << "the first sound played on";
    EXPECT_EQ(heard[1].Kind, Level::Loud);
    EXPECT_NEAR(heard[1].Seconds, 0.3, kToleranceSeconds);
}

TEST_F(Playback, NoNameStopsTheSound)
{
    const std::string longTone = WriteFile("long.wav", toQt(toneWave({.seconds = 3})));

    ASSERT_EQ(sndPlaySoundA(longTone.c_str(), SND_ASYNC), 1);
    ASSERT_TRUE(RecordSoundFor(0.2));
    // Stopping counts as success and returns 1, although no sound is started.
    EXPECT_EQ(sndPlaySoundA(nullptr, SND_NODEFAULT), 1);
    ASSERT_TRUE(RecordUntilSoundEnds());

    const std::vector<LevelRun> heard = Heard();
    ASSERT_EQ(heard.size(), 1u) << Describe(heard);
    EXPECT_LT(heard[0].Seconds, 1.5) << "the sound played on";
}

// Once a sound has ended, its stream stays open until the next one, and on
// PipeWire it is drained again and again meanwhile: a new sound at any moment
// of that plays whole, and the player survives replacing the old stream.
TEST_F(Playback, SoundsOneAfterAnotherPlayWhole)
{
    // The blip is short so that many rounds fit into one recording, which goes on growing through
    // the whole test.
    const std::string blip = WriteFile("blip.wav", toQt(toneWave({.seconds = 0.05})));
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(sndPlaySoundA(blip.c_str(), SND_ASYNC), 1);
        // A different wait each time meets the old stream at a different moment.
        const double silence = 0.1 + 0.013 * round;
        // Round 0 waits for one sound, round 1 for two, and so on, followed by this round's
        // silence, which grows from 0.1 s to 0.295 s in round 15. Without the count, silence left
        // from the round before could end the wait before the new blip is heard.
        const auto roundOver = [&](const SinkRecorder::Samples& samples) {
            return Sounds(samples, kRecordRate).size() == std::size_t(round + 1)
                && EndedWithSilence(samples, kRecordRate, silence);
        };
        ASSERT_TRUE(recorder_->RecordUntil(roundOver)) << "round " << round << ": " << Describe(Heard());
    }
    // Lengths are checked once the last round is over, over the full recording, so a blip cut
    // short by its successor shows up here.
    for (const LevelRun& sound : Heard())
        EXPECT_NEAR(sound.Seconds, 0.05, kToleranceSeconds) << Describe(Heard());
}

// What the test puts on disk under the name it plays; Nothing leaves the name without a file.
enum class Named { Nothing, Folder, File };

struct UnplayableCase {
    std::string Name;
    Named What;
    QByteArray Content; // of the file
    unsigned Flags;
    bool DefaultSound;
};

void PrintTo(const UnplayableCase& c, std::ostream* os)
{
    *os << c.Name;
}

class Unplayable : public Playback, public testing::WithParamInterface<UnplayableCase> { };

// Plays a name that cannot be played as a wave file. The call must return 0 in each case; whether
// the default sound is then heard depends on SND_NODEFAULT in the flags.
TEST_P(Unplayable, GivesTheDefaultSoundUnlessTold)
{
    const UnplayableCase& c = GetParam();
    std::string path = QFile::encodeName(dir_.filePath("x.wav")).toStdString();
    if (c.What == Named::Folder) {
        ASSERT_TRUE(QDir(dir_.path()).mkdir("x.wav"));
    } else if (c.What == Named::File) {
        path = WriteFile("x.wav", c.Content);
    }

    // The result speaks of the named file, so it is 0 even where the default sound is played in
    // its place.
    EXPECT_EQ(sndPlaySoundA(path.c_str(), c.Flags), 0);
    if (c.DefaultSound) {
        ASSERT_TRUE(RecordUntilSoundEnds());
        const std::vector<LevelRun> heard = Heard();
        ASSERT_EQ(heard.size(), 1u) << Describe(heard);
        EXPECT_NEAR(heard[0].Seconds, kDefaultSoundSeconds, kToleranceSeconds);
    } else {
        // With no sound expected there is no end to wait for, so a fixed stretch is recorded,
        // longer than the 0.2 s the default sound takes.
        ASSERT_TRUE(RecordFor(0.5));
        EXPECT_TRUE(Heard().empty()) << Describe(Heard());
    }
}

// NotPcm has proper fmt and data chunks, so it gets past the container check that stops "just
// text" and is turned down for its format.
INSTANTIATE_TEST_SUITE_P(Files, Unplayable,
    testing::Values(UnplayableCase {"Missing", Named::Nothing, {}, SND_ASYNC, true},
        UnplayableCase {"Folder", Named::Folder, {}, SND_ASYNC, true},
        UnplayableCase {"NotWave", Named::File, "just text\n", SND_ASYNC, true},
        UnplayableCase {"NotPcm", Named::File,
            toQt(riffFile(
                {{"fmt ", fmtBody({.tag = 2, .bitsPerSample = 4, .blockAlign = 256})}, {"data", bytesOf("xx")}})),
            SND_ASYNC, true},
        UnplayableCase {"MissingNoDefault", Named::Nothing, {}, SND_ASYNC | SND_NODEFAULT, false},
        UnplayableCase {"NotWaveNoDefault", Named::File, "just text\n", SND_ASYNC | SND_NODEFAULT, false}),
    [](const auto& info) { return info.param.Name; });

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before the tests run, because the recorder's waits process
    // its events.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest takes ownership of the environment, hence the bare new, and runs its SetUp before
    // the first test and its TearDown after the last.
    testing::AddGlobalTestEnvironment(new SoundServerEnvironment);
    return RUN_ALL_TESTS();
}
