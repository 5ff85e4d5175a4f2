// Reading WAV files into playable sounds: the chunk walk's rules (the same
// files as the join engine's reader), every format the player takes, and every
// file it refuses with the reason why.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WaveFile.h"
#include "support/file_error.h"
#include "testsupport/qt_bytes.h"
#include "testsupport/wave_structure_cases.h"
#include "whole_sound.h"

namespace {

using namespace fixtures;

soundtest::WholeSound Read(const Bytes& file)
{
    // The name "in.wav" begins the refusal messages expected below. The opened sound is a
    // temporary that lasts until ReadWhole has copied out its samples.
    return soundtest::ReadWhole(*sound::OpenWave(std::make_unique<support::MemorySource>("in.wav", file)));
}

class WaveStructure : public testing::TestWithParam<StructureCase> { };

// A taken file plays its data chunk's bytes; a refused one says what the
// join engine says.
TEST_P(WaveStructure, TakesOrRefusesAsTheJoinDoes)
{
    const StructureCase& c = GetParam();
    try {
        const soundtest::WholeSound sound = Read(c.file);
        // Reached only if Read did not throw, so a case that expects a refusal fails here. In the
        // other direction, an unexpected refusal fails in the catch block, which compares its
        // message with the empty text.
        EXPECT_EQ(c.refusal, "") << "taken";
        EXPECT_EQ(sound.Format.Sample, sound::SampleFormat::Int16);
        // The expected samples are cut from the input itself at the case's own offset and size,
        // not found by a second chunk walk.
        const auto samples = c.file.begin() + std::ptrdiff_t(c.dataOffset);
        EXPECT_EQ(fromQt(sound.Samples), Bytes(samples, samples + c.dataSize));
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()), c.refusal);
    }
}

// The case's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveStructure, testing::ValuesIn(waveStructureCases()), [](const auto& info) { return info.param.name; });

// As 16-bit samples these are 1, -1, -32768 and 32767, the extremes included. Eight bytes also
// divide evenly into the 8-bit and 32-bit frames used below, so one block serves many layouts.
const Bytes kFrames16 = fromQt(QByteArray::fromHex("0100ffff0080ff7f"));

// Cases pass fmtSize to get a body shorter (12, 14) or longer (18, 40) than the plain 16 bytes.
Bytes WithFmt(const Format& format, const Bytes& data = kFrames16, std::size_t fmtSize = 16)
{
    return riffFile({{"fmt ", fmtBody(format, fmtSize)}, {"data", data}});
}

struct Playable {
    std::string Name;
    Bytes File;
    sound::SampleFormat Format;
    int Channels;
    int SampleRate;
    // What the reader must deliver, which is not always the file's data chunk: 24-bit samples are
    // widened and an incomplete last frame is left out.
    QByteArray Samples;
};

std::vector<Playable> PlayableFiles()
{
    const QByteArray frames = toQt(kFrames16);
    // Widening puts a zero byte below each 24-bit sample, so 01 02 03 becomes 00 01 02 03 and
    // keeps its loudness relative to full scale. In the partial frame case a 16-bit stereo frame
    // takes four bytes, so of six bytes only the first four are expected. The 12-bit case expects
    // its samples unchanged in their 16-bit containers.
    return {
        {"Pcm16Mono", canonicalWav(kFrames16), sound::SampleFormat::Int16, 1, 44100, frames},
        {"Pcm8Stereo", WithFmt({.channels = 2, .sampleRate = 22050, .bitsPerSample = 8}), sound::SampleFormat::UInt8, 2,
            22050, frames},
        {"Pcm24WidenedTo32",
            WithFmt({.sampleRate = 48000, .bitsPerSample = 24}, fromQt(QByteArray::fromHex("010203ffff7f"))),
            sound::SampleFormat::Int32, 1, 48000, QByteArray::fromHex("00010203 00ffff7f")},
        {"Pcm32", WithFmt({.channels = 2, .sampleRate = 96000, .bitsPerSample = 32}), sound::SampleFormat::Int32, 2,
            96000, frames},
        {"Float32", WithFmt({.tag = kFloat, .bitsPerSample = 32}), sound::SampleFormat::Float, 1, 44100, frames},
        {"ExtensibleFloat",
            WithFmt({.tag = kExtensible, .channels = 2, .bitsPerSample = 32, .subFormat = kFloat}, kFrames16, 40),
            sound::SampleFormat::Float, 2, 44100, frames},
        {"Extensible12BitsIn16", WithFmt({.tag = kExtensible, .sampleRate = 8000, .bitsPerSample = 12}, kFrames16, 40),
            sound::SampleFormat::Int16, 1, 8000, frames},
        // No bits per sample: the width comes from the block alignment.
        {"Fmt14Stereo8", WithFmt({.channels = 2, .bitsPerSample = 8}, kFrames16, 14), sound::SampleFormat::UInt8, 2,
            44100, frames},
        {"PartialFrameDropped", WithFmt({.channels = 2}, truncated(kFrames16, 6)), sound::SampleFormat::Int16, 2, 44100,
            frames.first(4)},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Playable's namespace;
// otherwise a failure prints the struct's raw bytes.
void PrintTo(const Playable& c, std::ostream* os)
{
    *os << c.Name;
}

class PlayableWave : public testing::TestWithParam<Playable> { };

TEST_P(PlayableWave, GivesFormatAndSamples)
{
    const Playable& c = GetParam();
    const soundtest::WholeSound sound = Read(c.File);
    EXPECT_EQ(sound.Format.Sample, c.Format);
    EXPECT_EQ(sound.Format.Channels, c.Channels);
    EXPECT_EQ(sound.Format.SampleRate, c.SampleRate);
    // Compared as spaced hex so that a failure shows which bytes differ.
    EXPECT_EQ(sound.Samples.toHex(' '), c.Samples.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlayableWave, testing::ValuesIn(PlayableFiles()), [](const auto& info) { return info.param.Name; });

// Files the walk takes but the player cannot play.
struct Refused {
    std::string Name;
    Bytes File;
    // The whole text of the error, file name included.
    std::string Reason;
};

std::vector<Refused> RefusedFiles()
{
    // The width in a message comes from the block alignment: the Adpcm case has 256 bytes for one
    // channel, hence 2048 bits and not 4. A 12-byte fmt body ends just before the block alignment,
    // and an 18-byte one before the sub-format. Three bytes cannot be shared evenly by two
    // channels.
    return {
        {"FmtWithoutBlockAlign", WithFmt({}, kFrames16, 12), "in.wav: fmt chunk too short"},
        {"ExtensibleTooShort", WithFmt({.tag = kExtensible}, kFrames16, 18), "in.wav: extensible fmt chunk too short"},
        {"Adpcm", WithFmt({.tag = 2, .bitsPerSample = 4, .blockAlign = 256}), "in.wav: not PCM (format 2, 2048 bits)"},
        {"Float64", WithFmt({.tag = kFloat, .bitsPerSample = 64}), "in.wav: not PCM (format 3, 64 bits)"},
        {"NoChannels", WithFmt({.channels = 0}), "in.wav: inconsistent fmt chunk"},
        {"NoSampleRate", WithFmt({.sampleRate = 0}), "in.wav: inconsistent fmt chunk"},
        {"NoBlockAlign", WithFmt({.blockAlign = 0}), "in.wav: inconsistent fmt chunk"},
        {"BlockAlignSplitsSamples", WithFmt({.channels = 2, .blockAlign = 3}), "in.wav: inconsistent fmt chunk"},
        {"FortyBitSamples", WithFmt({.bitsPerSample = 40}), "in.wav: 40-bit samples"},
    };
}

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.Name;
}

// A fixture of its own, because a parameterized fixture is bound to one parameter type.
class RefusedWave : public testing::TestWithParam<Refused> { };

TEST_P(RefusedWave, SaysWhy)
{
    try {
        Read(GetParam().File);
        // Records the failure and returns. An exception of another type is not caught below, so it
        // fails the test too.
        FAIL() << "accepted";
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedWave, testing::ValuesIn(RefusedFiles()), [](const auto& info) { return info.param.Name; });

} // namespace
