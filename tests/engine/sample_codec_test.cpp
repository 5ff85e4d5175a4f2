// The sample codecs read every input encoding to float and write integer PCM
// and float back: integer samples survive the round trip, G.711 codes decode
// to the standard's values, RIFX samples are read and written big-endian,
// samples beyond full scale are clipped and counted, and dither keeps a signal
// below one LSB alive, reproducibly.
#include "convert/sample_codec.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

using splicor::decodeFrames;
using splicor::SampleEncoder;
using splicor::SampleKind;
using splicor::SampleLayout;

std::vector<float> decode(const SampleLayout& layout, const std::vector<unsigned char>& bytes)
{
    std::vector<float> samples;
    decodeFrames(layout, bytes, samples);
    return samples;
}

std::vector<unsigned char> encode(
    const SampleLayout& layout, const std::vector<float>& samples, bool dither, std::uint64_t seed = 1)
{
    SampleEncoder encoder(layout, dither, seed);
    std::vector<unsigned char> bytes;
    encoder.encode(samples, bytes);
    return bytes;
}

// Sample values as little-endian bytes of `width` bytes each.
std::vector<unsigned char> bytesOf(const std::vector<std::uint32_t>& values, unsigned width)
{
    std::vector<unsigned char> bytes;
    for (const std::uint32_t value : values)
        for (unsigned k = 0; k < width; ++k)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * k)));
    return bytes;
}

struct RoundTrip {
    unsigned width;
    std::uint64_t step; // every step-th value of the width's range, and its ends
};

class IntegerRoundTrip : public testing::TestWithParam<RoundTrip> { };

// 8 and 16 bits: every value. 24: a spread. 32: a spread of the values a
// float holds exactly (24 significant bits), the conversion's working type.
TEST_P(IntegerRoundTrip, EncodingTheDecodedSamplesGivesTheSameBytes)
{
    const auto [width, step] = GetParam();
    const std::uint64_t count = std::uint64_t {1} << (8 * width);
    std::vector<std::uint32_t> values;
    for (std::uint64_t v = 0; v < count; v += step)
        values.push_back(static_cast<std::uint32_t>(v));
    values.push_back(static_cast<std::uint32_t>(count - step)); // the largest of the spread
    values.push_back(static_cast<std::uint32_t>(count / 2)); // the most negative (or 8-bit zero)
    values.push_back(static_cast<std::uint32_t>(count / 2 - step)); // full scale positive
    const SampleLayout layout {SampleKind::Pcm, width, 1, false};
    const auto bytes = bytesOf(values, width);
    const auto samples = decode(layout, bytes);
    for (const float s : samples)
        ASSERT_TRUE(s >= -1.0f && s < 1.0f) << s;
    EXPECT_EQ(encode(layout, samples, false), bytes);
}

INSTANTIATE_TEST_SUITE_P(Widths, IntegerRoundTrip,
    testing::Values(RoundTrip {1, 1}, RoundTrip {2, 1}, RoundTrip {3, 257}, RoundTrip {4, 256 * 65537}),
    [](const auto& info) { return std::to_string(8 * info.param.width) + "bit"; });

TEST(SampleCodec, Float32SurvivesBitForBitAndFloat64IsRead)
{
    const std::vector<float> samples {0.0f, -0.0f, 1e-30f, -0.999999f, 0.1234567f, 1.75f, -3.0f};
    const SampleLayout layout {SampleKind::Float, 4, 1, false};
    const auto bytes = encode(layout, samples, true);
    const auto back = decode(layout, bytes);
    ASSERT_EQ(back.size(), samples.size());
    EXPECT_EQ(std::memcmp(back.data(), samples.data(), samples.size() * sizeof(float)), 0);

    const double value = -0.3125; // 0xBFD4000000000000
    const std::vector<unsigned char> le64 {0, 0, 0, 0, 0, 0, 0xD4, 0xBF};
    EXPECT_EQ(decode({SampleKind::Float, 8, 1, false}, le64), std::vector<float> {static_cast<float>(value)});
}

struct G711Case {
    SampleKind kind;
    unsigned code;
    int linear; // the standard's decoded value, scaled to 16 bits
};

// From the G.711 tables: A-law decodes to 13-bit values (x8 here), the even
// bits of its codes inverted; µ-law to 14-bit values (x4), all bits inverted.
TEST(SampleCodec, G711CodesDecodeToTheStandardValues)
{
    const G711Case cases[] = {
        {SampleKind::Alaw, 0xD5, 8}, // +1: the smallest step, sign bit 1 is positive
        {SampleKind::Alaw, 0x55, -8}, {SampleKind::Alaw, 0xAA, 32256}, // +4032, full scale
        {SampleKind::Alaw, 0x2A, -32256},
        {SampleKind::Alaw, 0xC5, 264}, // +33, segment 1 starts there (0xC5 ^ 0x55 = 0x90)
        {SampleKind::Mulaw, 0xFF, 0}, {SampleKind::Mulaw, 0x7F, 0}, // the second zero
        {SampleKind::Mulaw, 0xFE, 8}, // +2
        {SampleKind::Mulaw, 0x80, 32124}, // +8031, full scale
        {SampleKind::Mulaw, 0x00, -32124}, {SampleKind::Mulaw, 0xEF, 132}, // +33, segment 1 starts there (~0xEF = 0x10)
    };
    for (const auto& c : cases) {
        const auto samples = decode({c.kind, 1, 1, false}, {static_cast<unsigned char>(c.code)});
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0] * 32768.0f, static_cast<float>(c.linear)) << std::hex << c.code;
    }
}

// Every code comes back from its own level, but for µ-law's second zero.
TEST(SampleCodec, G711CodesSurviveARoundTrip)
{
    std::vector<unsigned char> codes;
    for (unsigned code = 0; code < 256; ++code)
        codes.push_back(static_cast<unsigned char>(code));
    for (const auto kind : {SampleKind::Alaw, SampleKind::Mulaw}) {
        const SampleLayout layout {kind, 1, 1, false};
        auto expected = codes;
        if (kind == SampleKind::Mulaw)
            expected[0x7F] = 0xFF; // zero is written with the positive sign
        EXPECT_EQ(encode(layout, decode(layout, codes), false), expected);
    }
}

TEST(SampleCodec, RifxSamplesAreBigEndianEachWay)
{
    const std::vector<unsigned char> be16 {0x12, 0x34, 0xFF, 0xFE};
    const SampleLayout rifx16 {SampleKind::Pcm, 2, 2, true};
    const auto samples = decode(rifx16, be16);
    EXPECT_EQ(samples, (std::vector<float> {0x1234 / 32768.0f, -2 / 32768.0f}));
    EXPECT_EQ(encode(rifx16, samples, false), be16);

    const std::vector<unsigned char> be24 {0x80, 0x00, 0x01};
    EXPECT_EQ(decode({SampleKind::Pcm, 3, 1, true}, be24), std::vector<float> {-1.0f + 1 / 8388608.0f});
    const std::vector<unsigned char> beFloat {0x3F, 0xA0, 0x00, 0x00};
    EXPECT_EQ(decode({SampleKind::Float, 4, 1, true}, beFloat), std::vector<float> {1.25f});
}

// 20 valid bits in a 24-bit container and 12 in 16 decode at the container's width.
TEST(SampleCodec, NarrowValidBitsTakeTheContainersWidth)
{
    support::WavFormat twelve;
    twelve.fields = {support::kFormatPcm, 2, 44100, 176400, 4, 12};
    const auto layout = splicor::layoutOf(twelve, false);
    EXPECT_EQ(layout.bytes, 2u);
    EXPECT_EQ(layout.channels, 2u);
    EXPECT_EQ(decode(layout, {0x10, 0x80, 0xF0, 0x7F}), (std::vector<float> {-1.0f + 16 / 32768.0f, 32752 / 32768.0f}));

    support::WavFormat adpcm;
    adpcm.encoding = 2;
    EXPECT_FALSE(splicor::decodable(splicor::layoutOf(adpcm, false)));
}

TEST(SampleCodec, BlocksCutOnFrameBoundariesDecodeAlike)
{
    const SampleLayout layout {SampleKind::Pcm, 3, 2, false};
    std::vector<unsigned char> bytes;
    for (unsigned i = 0; i < 6 * 7 + 4; ++i) // 7 frames and a partial one
        bytes.push_back(static_cast<unsigned char>(i * 37 + 11));
    std::vector<float> whole;
    EXPECT_EQ(decodeFrames(layout, bytes, whole), 7u);
    std::vector<float> pieces;
    std::size_t frames = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 12)
        frames
            += decodeFrames(layout, std::span(bytes).subspan(at, std::min<std::size_t>(12, bytes.size() - at)), pieces);
    EXPECT_EQ(frames, 7u);
    EXPECT_EQ(pieces, whole);
}

TEST(SampleCodec, SamplesBeyondFullScaleAreClippedAndCounted)
{
    for (const bool dither : {false, true}) {
        SampleEncoder encoder({SampleKind::Pcm, 2, 1, false}, dither, 7);
        std::vector<unsigned char> bytes;
        encoder.encode(std::vector<float> {1.5f, -1.5f, 0.0f}, bytes);
        EXPECT_EQ(decode({SampleKind::Pcm, 2, 1, false}, bytes)[0], 32767 / 32768.0f);
        EXPECT_EQ(decode({SampleKind::Pcm, 2, 1, false}, bytes)[1], -1.0f);
        EXPECT_EQ(encoder.clippedSamples(), 2u);
    }
}

// A sine at -100 dBFS is a third of a 16-bit LSB: rounding turns it into
// silence; TPDF dither keeps it, under noise of LSB²/6 plus the rounding's LSB²/12.
TEST(SampleCodec, DitherKeepsASignalBelowOneLsb)
{
    const SampleLayout out {SampleKind::Pcm, 2, 1, false};
    std::vector<float> sine;
    for (int i = 0; i < 48000; ++i)
        sine.push_back(static_cast<float>(1e-5 * std::sin(2 * std::numbers::pi * 1000 * i / 48000.0)));

    const auto rounded = encode(out, sine, false);
    EXPECT_EQ(rounded, std::vector<unsigned char>(rounded.size(), 0));

    const auto dithered = decode(out, encode(out, sine, true, 42));
    double errorPower = 0;
    double correlation = 0;
    double signalPower = 0;
    for (std::size_t i = 0; i < sine.size(); ++i) {
        const double lsbOut = dithered[i] * 32768.0;
        const double lsbIn = sine[i] * 32768.0;
        errorPower += (lsbOut - lsbIn) * (lsbOut - lsbIn);
        correlation += lsbOut * lsbIn;
        signalPower += lsbIn * lsbIn;
    }
    EXPECT_NEAR(errorPower / sine.size(), 0.25, 0.03);
    EXPECT_NEAR(correlation / signalPower, 1.0, 0.1); // the sine is in the output, at its level

    EXPECT_EQ(encode(out, sine, true, 42), encode(out, sine, true, 42));
    EXPECT_NE(encode(out, sine, true, 42), encode(out, sine, true, 43));
}

} // namespace
