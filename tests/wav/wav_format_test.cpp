// The WAV format model: a table of "fmt " chunks, each read by the chunk walk
// into the model, with its encoding (the extensible form's resolved), its frame
// size and the words messages use; and the headers laid out from it.
#include "support/wav_format.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/byte_source.h"
#include "support/riff_chunks.h"
#include "support/wav_header.h"
#include "testsupport/wav_builder.h"

using namespace fixtures;

namespace {

// One "fmt " body and what the model should make of it. An extensible body's encoding is its
// sub-format's code, not the extensible tag.
struct FmtCase {
    std::string name;
    Bytes fmt;
    std::uint16_t encoding;
    // 1003 is odd and leaves a remainder for most frame sizes: 8-byte frames leave 3, 6-byte ones
    // 1. It is 0 for one-byte frames, and also where the chunk ends before its frame size.
    std::uint32_t partialOf1003; // of 1003 sample bytes, those that make no whole frame
    // False where the words give only a format tag or say what the chunk lacks, instead of rate,
    // channels and sample type.
    bool described;
    std::string words;
    std::string wordsInFull {}; // empty: the same as words
};

void PrintTo(const FmtCase& c, std::ostream* out)
{
    *out << c.name;
}

// On a 40-byte extensible body this changes the end of the sub-format GUID and leaves the code at
// its start alone. The encoding therefore stays PCM, and only the full words show the odd tail.
Bytes withLastByte(Bytes body, unsigned char last)
{
    body.back() = last;
    return body;
}

std::vector<FmtCase> fmtCases()
{
    // 20 valid bits in 24-bit samples: the short words give 24, the full ones add the 20.
    const Format extensible24 {.tag = kExtensible,
        .channels = 2,
        .sampleRate = 48000,
        .bitsPerSample = 24,
        .validBits = 20,
        .channelMask = 0x3};
    // Bodies cut short show which fields are still read. With 14 bytes the frame size is there and
    // 1003 leaves 1; with 12 it is not, and the remainder is 0. An extensible body of 26 bytes
    // just holds the two-byte sub-format code, while one of 25 holds half of it, so the encoding
    // is 0. In the 26-byte body the filler E2 E3 reads, low byte first, as 0xE3E2, or 58338 valid
    // bits.
    return {
        {"Pcm16", fmtBody(), kPcm, 1, true, "44100 Hz mono 16-bit PCM"},
        {"FloatStereo", fmtBody({kFloat, 2, 48000, 32}), kFloat, 3, true, "48000 Hz stereo 32-bit float"},
        {"ALawSixChannels", fmtBody({6, 6, 8000, 8}), 6, 1, true, "8000 Hz 6 channels 8-bit A-law"},
        {"MuLaw", fmtBody({7, 1, 8000, 8}, 18), 7, 0, true, "8000 Hz mono 8-bit mu-law"},
        {"Adpcm", fmtBody({.tag = 2, .bitsPerSample = 4, .blockAlign = 256}), 2, 1003 % 256, false,
            "format tag 0x0002 (MS ADPCM)"},
        {"Mp3", fmtBody({.tag = 0x55, .bitsPerSample = 0, .blockAlign = 1}, 30), 0x55, 0, false,
            "format tag 0x0055 (MPEG Layer 3)"},
        {"VorbisOfARange", fmtBody({.tag = 0x6750, .channels = 2}, 18), 0x6750, 3, false, "format tag 0x6750 (Vorbis)"},
        {"ExtensibleAac", fmtBody({.tag = kExtensible, .subFormat = 0xFF}, 40), 0xFF, 1, false,
            "format tag 0x00FF (AAC)", "format tag 0x00FF (AAC), 16 valid bits, channel mask 0x0"},
        {"ExtensiblePcm", fmtBody(extensible24, 40), kPcm, 1, true, "48000 Hz stereo 24-bit PCM",
            "48000 Hz stereo 24-bit PCM, 20 valid bits, channel mask 0x3"},
        {"ExtensibleFloat", fmtBody({.tag = kExtensible, .bitsPerSample = 32, .subFormat = kFloat}, 40), kFloat, 3,
            true, "44100 Hz mono 32-bit float", "44100 Hz mono 32-bit float, 32 valid bits, channel mask 0x0"},
        {"ExtensibleOtherGuid", withLastByte(fmtBody(extensible24, 40), 0), kPcm, 1, true, "48000 Hz stereo 24-bit PCM",
            "48000 Hz stereo 24-bit PCM, 20 valid bits, channel mask 0x3, sub-format GUID tail 00 00 00 00 10 00 80 00 "
            "00 AA 00 38 9B 00"},
        // The builder fills a body shorter than 40 with 0xE0, 0xE1, ... from
        // byte 16: the sub-format's code is E8 E9, the valid bits E2 E3.
        {"ExtensibleEndingAtSubFormat", fmtBody({.tag = kExtensible}, 26), 0xE9E8, 1, false, "format tag 0xE9E8",
            "format tag 0xE9E8, 58338 valid bits, channel mask 0xE7E6E5E4"},
        {"ExtensibleWithoutSubFormat", fmtBody({.tag = kExtensible}, 25), 0, 1, false,
            "an extensible format without its sub-format"},
        {"Fmt14", fmtBody({}, 14), kPcm, 1, false, "a \"fmt \" chunk of 14 bytes, without bits per sample"},
        {"Fmt12WithoutFrameSize", fmtBody({.channels = 2}, 12), kPcm, 0, false,
            "a \"fmt \" chunk of 12 bytes, without bits per sample"},
        {"NoChannels", fmtBody({.channels = 0, .blockAlign = 2}), kPcm, 1, false, "no channels, rate or sample size"},
    };
}

class WavFormatOf : public testing::TestWithParam<FmtCase> { };

TEST_P(WavFormatOf, ResolvesEncodingFrameAndWords)
{
    const FmtCase& c = GetParam();
    // Bodies of odd length, such as the 25-byte one, are followed by a pad byte, which the walk
    // must step over to find the data chunk.
    const Bytes file = riffFile({{"fmt ", c.fmt}, {"data", samples(1003)}});
    const support::WavFormat format
        = support::wavFormatOf(support::findWaveChunks(support::MemorySource("in.wav", file)));
    EXPECT_EQ(format.fmtSize, c.fmt.size());
    EXPECT_EQ(format.encoding, c.encoding);
    EXPECT_EQ(support::partialFrameBytes(format, 1003), c.partialOf1003);
    const support::FormatText text = support::describe(format);
    EXPECT_EQ(text.described, c.described);
    EXPECT_EQ(text.text, c.words);
    // An empty wordsInFull is a demand too: describeInFull must then add nothing to the short
    // words.
    EXPECT_EQ(support::describeInFull(format), c.wordsInFull.empty() ? c.words : c.wordsInFull);
    EXPECT_TRUE(support::sameFormat(format, format));
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, WavFormatOf, testing::ValuesIn(fmtCases()), [](const auto& info) { return info.param.name; });

// Ties the constant kFixedFormat to a file from the test builder, so that a change to either one
// alone shows up here.
TEST(WavFormatOf, FixedFormatIsTheCanonicalHeadersOwn)
{
    const Bytes file = canonicalWav(samples(4));
    const support::WavFormat format
        = support::wavFormatOf(support::findWaveChunks(support::MemorySource("in.wav", file)));
    EXPECT_TRUE(support::sameFormat(format, support::kFixedFormat));
    EXPECT_EQ(support::describe(support::kFixedFormat).text, "44100 Hz mono 16-bit PCM");
}

// The headers, byte for byte, against files built independently: the fixed
// one, and one that keeps an odd-sized "fmt " body, padded.
TEST(WavHeader, LaysOutTheFixedAndAKeptFormat)
{
    const std::uint32_t joined = 1003;
    const auto fixed = support::fixedHeader(joined);
    // The data chunk states 1003 bytes but holds none, which leaves just the 44 header bytes to
    // compare. The RIFF size is 4 + 24 + 8 + 1003 = 1039, without a pad byte for the odd data.
    const Bytes expectedFixed = riffFile({{"fmt ", fmtBody()}, {"data", {}, joined}}, "WAVE", 36 + joined);
    EXPECT_EQ(Bytes(fixed.begin(), fixed.end()), expectedFixed);

    const Bytes body = fmtBody({.tag = kExtensible, .channels = 2}, 41);
    // The 41-byte body takes 42 bytes with its pad, and the RIFF size counts that pad: 4 + 8 + 42
    // + 8 + 1003 = 1065.
    const Bytes expectedKept = riffFile({{"fmt ", body}, {"data", {}, joined}}, "WAVE", 4 + 8 + 42 + 8 + joined);
    EXPECT_EQ(support::keptFormatHeader(body, joined), expectedKept);
}

} // namespace
