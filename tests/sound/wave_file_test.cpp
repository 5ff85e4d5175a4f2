// Reading WAV files into playable sounds: every layout the player takes, and
// every file it refuses with the reason why.
#include "WaveFile.h"
#include "wave_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace soundtest;
using sound::ReadWave;
using sound::UnplayableWave;

const QByteArray kFrames16 = QByteArray::fromHex("0100ffff0080ff7f");

QByteArray Mono16Fmt()
{
    return Chunk("fmt ", FmtBody(kPcm, 1, 44100, 2, 16));
}

struct Playable {
    std::string Name;
    QByteArray File;
    QAudioFormat::SampleFormat Format;
    int Channels;
    int SampleRate;
    QByteArray Samples;
};

std::vector<Playable> PlayableFiles()
{
    return {
        {"Pcm16Mono", Riff(Mono16Fmt() + Chunk("data", kFrames16)), QAudioFormat::Int16, 1, 44100, kFrames16},
        {"Pcm8Stereo", Riff(Chunk("fmt ", FmtBody(kPcm, 2, 22050, 2, 8)) + Chunk("data", kFrames16)),
                QAudioFormat::UInt8, 2, 22050, kFrames16},
        {"Pcm24WidenedTo32",
                Riff(Chunk("fmt ", FmtBody(kPcm, 1, 48000, 3, 24)) + Chunk("data", QByteArray::fromHex("010203ffff7f"))),
                QAudioFormat::Int32, 1, 48000, QByteArray::fromHex("00010203 00ffff7f")},
        {"Pcm32", Riff(Chunk("fmt ", FmtBody(kPcm, 2, 96000, 8, 32)) + Chunk("data", kFrames16)), QAudioFormat::Int32,
                2, 96000, kFrames16},
        {"Float32", Riff(Chunk("fmt ", FmtBody(kFloat, 1, 44100, 4, 32)) + Chunk("data", kFrames16)),
                QAudioFormat::Float, 1, 44100, kFrames16},
        {"ExtensibleFloat", Riff(Chunk("fmt ", ExtensibleFmtBody(kFloat, 2, 44100, 8, 32)) + Chunk("data", kFrames16)),
                QAudioFormat::Float, 2, 44100, kFrames16},
        {"Extensible12BitsIn16", Riff(Chunk("fmt ", ExtensibleFmtBody(kPcm, 1, 8000, 2, 12)) + Chunk("data", kFrames16)),
                QAudioFormat::Int16, 1, 8000, kFrames16},
        {"OtherChunksWithPadBytes",
                Riff(Chunk("LIST", "abc") + Mono16Fmt() + Chunk("fact", "x") + Chunk("data", kFrames16)),
                QAudioFormat::Int16, 1, 44100, kFrames16},
        {"DataBeforeFmt", Riff(Chunk("data", kFrames16) + Mono16Fmt()), QAudioFormat::Int16, 1, 44100, kFrames16},
        {"DataLongerThanFile", Riff(Mono16Fmt() + "data" + Le32(1000) + kFrames16), QAudioFormat::Int16, 1, 44100,
                kFrames16},
        {"PartialFrameDropped",
                Riff(Chunk("fmt ", FmtBody(kPcm, 2, 44100, 4, 16)) + Chunk("data", kFrames16.first(6))),
                QAudioFormat::Int16, 2, 44100, kFrames16.first(4)},
    };
}

void PrintTo(const Playable& c, std::ostream* os) { *os << c.Name; }

class PlayableWave : public testing::TestWithParam<Playable> {};

TEST_P(PlayableWave, GivesFormatAndSamples)
{
    const Playable& c = GetParam();
    const sound::PcmSound sound = ReadWave(c.File);
    EXPECT_EQ(sound.Format.sampleFormat(), c.Format);
    EXPECT_EQ(sound.Format.channelCount(), c.Channels);
    EXPECT_EQ(sound.Format.sampleRate(), c.SampleRate);
    EXPECT_EQ(sound.Samples.toHex(' '), c.Samples.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlayableWave, testing::ValuesIn(PlayableFiles()),
        [](const auto& info) { return info.param.Name; });

struct Refused {
    std::string Name;
    QByteArray File;
    std::string Reason;
};

std::vector<Refused> RefusedFiles()
{
    const QByteArray data = Chunk("data", kFrames16);
    const auto withFmt = [&](const QByteArray& body) { return Riff(Chunk("fmt ", body) + data); };
    return {
        {"Empty", "", "not a RIFF WAVE file"},
        {"NotRiff", "RIFX" + Le32(4) + "WAVE", "not a RIFF WAVE file"},
        {"RiffButNotWave", "RIFF" + Le32(4) + "AVI ", "not a RIFF WAVE file"},
        {"NoFmt", Riff(data), "no fmt chunk"},
        {"NoData", Riff(Mono16Fmt()), "no data chunk"},
        {"CutInChunkHeader", Riff(Mono16Fmt() + "dat"), "no data chunk"},
        {"FmtTooShort", withFmt(FmtBody(kPcm, 1, 44100, 2, 16).first(14)), "fmt chunk too short"},
        {"ExtensibleTooShort", withFmt(FmtBody(kExtensible, 1, 44100, 2, 16) + Le16(0)),
                "extensible fmt chunk too short"},
        {"Adpcm", withFmt(FmtBody(2, 1, 44100, 256, 4)), "not PCM (format 2, 2048 bits)"},
        {"Float64", withFmt(FmtBody(kFloat, 1, 44100, 8, 64)), "not PCM (format 3, 64 bits)"},
        {"NoChannels", withFmt(FmtBody(kPcm, 0, 44100, 2, 16)), "inconsistent fmt chunk"},
        {"NoSampleRate", withFmt(FmtBody(kPcm, 1, 0, 2, 16)), "inconsistent fmt chunk"},
        {"NoBlockAlign", withFmt(FmtBody(kPcm, 1, 44100, 0, 16)), "inconsistent fmt chunk"},
        {"BlockAlignSplitsSamples", withFmt(FmtBody(kPcm, 2, 44100, 3, 16)), "inconsistent fmt chunk"},
        {"FortyBitSamples", withFmt(FmtBody(kPcm, 1, 44100, 5, 40)), "40-bit samples"},
    };
}

void PrintTo(const Refused& c, std::ostream* os) { *os << c.Name; }

class RefusedWave : public testing::TestWithParam<Refused> {};

TEST_P(RefusedWave, SaysWhy)
{
    try {
        ReadWave(GetParam().File);
        FAIL() << "accepted";
    } catch (const UnplayableWave& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedWave, testing::ValuesIn(RefusedFiles()),
        [](const auto& info) { return info.param.Name; });

} // namespace
