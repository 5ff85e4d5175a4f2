// One input converted in blocks: channels mapped by each rule, the length the
// rates give, digital silence kept silent through resampling and dither, and
// the inputs that cannot be converted refused with the reason.
#include "convert/input_converter.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "support/byte_source.h"
#include "support/little_endian.h"

namespace {

using splicor::ConversionOptions;
using splicor::InputConverter;
using splicor::MonoRule;

// Sets the encoding twice, in the raw header fields and as the format's own encoding, so the two
// agree. Block size uses whole bytes per sample: 24-bit stereo gives 2 * 3 = 6, while 4 bits give
// 0, and so a byte rate of 0 too.
support::WavFormat format(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    support::WavFormat f;
    const auto block = static_cast<std::uint16_t>(channels * (bits / 8));
    f.fields = {encoding, channels, rate, rate * block, block, bits};
    f.encoding = encoding;
    return f;
}

// Stores bit patterns, not rounded values, so a float comes back from floatsOf exactly and the
// tests can compare with ==.
std::vector<unsigned char> floatBytes(const std::vector<float>& samples)
{
    std::vector<unsigned char> bytes(samples.size() * 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        support::writeLe32(&bytes[i * 4], std::bit_cast<std::uint32_t>(samples[i]));
    return bytes;
}

// The inverse of floatBytes; a tail shorter than 4 bytes is dropped by the division.
std::vector<float> floatsOf(const std::vector<unsigned char>& bytes)
{
    std::vector<float> samples(bytes.size() / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::bit_cast<float>(support::readLe32(&bytes[i * 4]));
    return samples;
}

// Passes the whole input as one range and joins the blocks the converter hands out. The seed is
// fixed by default, so a test that does not name one gets the same dither on each run.
std::vector<unsigned char> convert(const support::WavFormat& from, const support::WavFormat& to,
    const std::vector<unsigned char>& samples, ConversionOptions options = {}, std::uint64_t seed = 1)
{
    InputConverter converter(from, to, options, seed);
    std::vector<unsigned char> out;
    converter.convert(support::MemorySource("in.wav", samples), 0, samples.size(),
        [&](std::span<const unsigned char> block) { out.insert(out.end(), block.begin(), block.end()); });
    return out;
}

TEST(InputConverter, MapsChannelsByEachRule)
{
    // Two frames, (0.5, -0.25) and (0.125, 0.375). Mix averages each: 0.25 / 2 = 0.125 and 0.5 / 2
    // = 0.25. All are exact binary fractions, so no tolerance is needed.
    const std::vector<float> stereo {0.5f, -0.25f, 0.125f, 0.375f};
    struct Case {
        MonoRule rule;
        std::vector<float> mono;
    };
    for (const Case& c : {Case {MonoRule::Mix, {0.125f, 0.25f}}, Case {MonoRule::Left, {0.5f, 0.125f}},
             Case {MonoRule::Right, {-0.25f, 0.375f}}}) {
        ConversionOptions options;
        options.mono = c.rule;
        EXPECT_EQ(
            floatsOf(convert(format(3, 2, 48000, 32), format(3, 1, 48000, 32), floatBytes(stereo), options)), c.mono);
    }
    // From mono, each sample is repeated in all three output channels before the next frame
    // starts.
    EXPECT_EQ(floatsOf(convert(format(3, 1, 48000, 32), format(3, 3, 48000, 32), floatBytes({0.5f, -0.75f}))),
        (std::vector<float> {0.5f, 0.5f, 0.5f, -0.75f, -0.75f, -0.75f}));
}

// Longer than several of the converter's blocks, so the block joins count.
TEST(InputConverter, GivesTheLengthTheRatesGiveAndKeepsSilenceSilent)
{
    constexpr std::size_t kFrames = 123457;
    const std::vector<unsigned char> silence(kFrames * 6, 0); // 24-bit stereo
    const auto from = format(1, 2, 48000, 24), to = format(1, 1, 44100, 16);
    const auto out = convert(from, to, silence);
    EXPECT_EQ(out.size(), InputConverter::outputFrames(kFrames, from, to) * 2);
    // Worked out apart from outputFrames, so a mistake there cannot hide: 123457 * 0.91875 =
    // 113426.12, which rounds to 113426 frames.
    EXPECT_EQ(out.size(), 2 * static_cast<std::size_t>(std::llround(kFrames * 44100.0 / 48000.0)));
    EXPECT_EQ(out, std::vector<unsigned char>(out.size(), 0)) << "dither or the resampler made noise of silence";
}

TEST(InputConverter, DitherIsRepeatableAndOwnToEachSeed)
{
    std::vector<unsigned char> tone(48000 * 3);
    // The peak of about 1000 is in 24-bit steps, roughly 4 steps of 16 bits (256 each), so the
    // rounding that dither alters matters in the output.
    for (std::size_t i = 0; i < 48000; ++i) {
        const auto value = static_cast<std::int32_t>(std::lround(1000.5 * std::sin(i * 0.13)));
        std::memcpy(&tone[i * 3], &value, 3); // little-endian 24-bit
    }
    const auto from = format(1, 1, 48000, 24), to = format(1, 1, 48000, 16);
    EXPECT_EQ(convert(from, to, tone, {}, 5), convert(from, to, tone, {}, 5));
    EXPECT_NE(convert(from, to, tone, {}, 5), convert(from, to, tone, {}, 6));
    // With dither off the seed must have no effect, which shows that the difference above comes
    // from dither alone.
    ConversionOptions rounding;
    rounding.dither = false;
    EXPECT_EQ(convert(from, to, tone, rounding, 5), convert(from, to, tone, rounding, 6));
}

TEST(InputConverter, RefusesWhatItCannotConvertWithTheReason)
{
    const auto stereo = format(1, 2, 44100, 16);
    EXPECT_FALSE(InputConverter::refusal(format(1, 1, 8000, 8), stereo));
    EXPECT_FALSE(InputConverter::refusal(format(6, 2, 8000, 8), format(1, 1, 44100, 16)));

    auto adpcm = format(2, 1, 44100, 4);
    const auto compressed = InputConverter::refusal(adpcm, stereo);
    ASSERT_TRUE(compressed);
    // Only the encoding's hex tag is required here, so the wording around it may change; the
    // channel message below is compared whole.
    EXPECT_NE(compressed->find("0x0002"), std::string::npos) << *compressed;

    // Neither side is mono, so no channel rule applies.
    const auto six = InputConverter::refusal(format(1, 6, 48000, 16), stereo);
    ASSERT_TRUE(six);
    EXPECT_EQ(*six, "cannot convert 6 channels to 2: only mono converts to or from other channel counts");
}

} // namespace
