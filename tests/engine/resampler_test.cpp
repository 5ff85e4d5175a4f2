// The resampler keeps a tone's pitch and purity across rates, gives exactly
// round(N × out / in) frames for N in, turns silence into true silence, and
// gives the same frames however its input is cut into blocks.
#include "convert/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using splicor::ResampleQuality;
using splicor::Resampler;

struct Conversion {
    std::uint32_t from;
    std::uint32_t to;
    unsigned channels;
    ResampleQuality quality;
};

std::string nameOf(const Conversion& c)
{
    return std::to_string(c.from) + "to" + std::to_string(c.to) + "_" + std::to_string(c.channels) + "ch_"
        + (c.quality == ResampleQuality::High ? "High" : "VeryHigh");
}

void PrintTo(const Conversion& c, std::ostream* os)
{
    *os << nameOf(c);
}

// All of `input`, handed to one Resampler `blockFrames` frames at a time.
std::vector<float> resample(const Conversion& c, const std::vector<float>& input, std::size_t blockFrames)
{
    std::vector<float> output;
    std::size_t largestBlock = 0;
    Resampler resampler(c.from, c.to, c.channels, c.quality, [&](std::span<const float> block) {
        EXPECT_EQ(block.size() % c.channels, 0u);
        largestBlock = std::max(largestBlock, block.size());
        output.insert(output.end(), block.begin(), block.end());
    });
    const std::size_t blockValues = blockFrames * c.channels;
    for (std::size_t at = 0; at < input.size(); at += blockValues)
        resampler.write(std::span(input).subspan(at, std::min(blockValues, input.size() - at)));
    resampler.finish();
    EXPECT_LE(largestBlock, resampler.blockFrames() * c.channels);
    return output;
}

std::vector<float> resample(const Conversion& c, const std::vector<float>& input)
{
    return resample(c, input, std::max<std::size_t>(input.size() / c.channels, 1));
}

// One second of 1 kHz at -1 dBFS, faded in and out over 20 ms (a raised
// cosine, so that it holds no more than the rates can carry). Channel c carries
// it with the sign (-1)^c, so that a channel mixed up with another shows.
constexpr double kToneHz = 1000;
constexpr double kFadeSeconds = 0.02;
const double kToneAmplitude = std::pow(10.0, -1.0 / 20);

double tone(std::size_t frame, unsigned channel, std::uint32_t rate)
{
    const double t = static_cast<double>(frame) / rate;
    const double edge = std::clamp(std::min(t, 1.0 - t) / kFadeSeconds, 0.0, 1.0);
    const double fade = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
    const double sign = channel % 2 == 0 ? 1 : -1;
    return sign * kToneAmplitude * fade * std::sin(2 * std::numbers::pi * kToneHz * t);
}

std::vector<float> toneFrames(std::size_t frames, unsigned channels, std::uint32_t rate)
{
    std::vector<float> values(frames * channels);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(tone(i / channels, static_cast<unsigned>(i % channels), rate));
    return values;
}

// The ideal tone's power over frames [first, last) of `output`, in dB over the
// power of the difference from it.
double signalToNoise(const std::vector<float>& output, const Conversion& c, std::size_t first, std::size_t last)
{
    double signal = 0;
    double noise = 0;
    for (std::size_t frame = first; frame < last; ++frame)
        for (unsigned channel = 0; channel < c.channels; ++channel) {
            const double ideal = tone(frame, channel, c.to);
            const double difference = output[frame * c.channels + channel] - ideal;
            signal += ideal * ideal;
            noise += difference * difference;
        }
    return 10 * std::log10(signal / noise);
}

class ResamplerTone : public testing::TestWithParam<Conversion> { };

// The tone at the input rate comes out as the same tone at the output rate, in
// step with it: a changed pitch, a shift in time or a smeared channel would each
// leave a large difference. In the middle half it is at least 120 dB below the
// tone; over the whole second too, which holds only where the filter's start is
// in step and its end is flushed out.
TEST_P(ResamplerTone, KeepsTheTonesPitchTimeAndPurity)
{
    const Conversion c = GetParam();
    const std::vector<float> output = resample(c, toneFrames(c.from, c.channels, c.from));

    const std::size_t frames = output.size() / c.channels;
    ASSERT_EQ(frames, c.to); // round(N × out / in) for N = one second
    const double middle = signalToNoise(output, c, frames / 4, frames * 3 / 4);
    const double whole = signalToNoise(output, c, 0, frames);
    EXPECT_GE(middle, 120.0);
    EXPECT_GE(whole, 120.0);
    RecordProperty("snr_db_middle", std::to_string(middle));
    RecordProperty("snr_db_whole", std::to_string(whole));
}

// Up by 2.75625, down a little and up a little, in mono and in stereo, at each quality.
const Conversion kToneConversions[] = {
    {16000, 44100, 1, ResampleQuality::VeryHigh}, // up
    {48000, 44100, 1, ResampleQuality::VeryHigh}, // down a little
    {44100, 48000, 2, ResampleQuality::VeryHigh}, // up a little
    {16000, 44100, 1, ResampleQuality::High}, // up
    {48000, 44100, 2, ResampleQuality::High}, // down a little
    {44100, 48000, 1, ResampleQuality::High}, // up a little
};
INSTANTIATE_TEST_SUITE_P(Rates, ResamplerTone, testing::ValuesIn(kToneConversions),
    [](const testing::TestParamInfo<Conversion>& info) { return nameOf(info.param); });

TEST(Resampler, GivesRoundedLengthsExactly)
{
    struct Case {
        std::uint32_t from;
        std::uint32_t to;
        std::size_t frames;
        std::size_t expected;
    };
    const Case cases[] = {
        {44100, 48000, 0, 0}, // nothing in, nothing out
        {44100, 48000, 1, 1}, // 1.088
        {48000, 44100, 1, 1}, // 0.91875
        {44100, 22050, 3, 2}, // 1.5 rounds up
        {44100, 22050, 5, 3}, // 2.5 rounds up
        {16000, 44100, 7, 19}, // 19.29375
        {48000, 44100, 240, 221}, // 220.5 rounds up, where libsoxr's floating point gives 220
        {48000, 44100, 1001, 920}, // 919.66875
        {44100, 48000, 100001, 108845}, // 108844.63
        {8000, 192000, 12345, 296280}, // 24 times
    };
    for (const Case& c : cases) {
        const Conversion conversion {c.from, c.to, 1, ResampleQuality::High};
        const std::vector<float> output = resample(conversion, toneFrames(c.frames, 1, c.from));
        EXPECT_EQ(output.size(), c.expected) << c.frames << " frames from " << c.from << " Hz to " << c.to << " Hz";
    }
}

TEST(Resampler, SilenceStaysExactlySilent)
{
    for (const ResampleQuality quality : {ResampleQuality::High, ResampleQuality::VeryHigh}) {
        const Conversion c {16000, 44100, 2, quality};
        const std::vector<float> output = resample(c, std::vector<float>(16000 * 2, 0.0f));
        ASSERT_EQ(output.size(), 44100u * 2);
        EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](float value) { return value == 0.0f; }));
    }
}

// The filter's output does not depend on how the caller cuts the input.
TEST(Resampler, GivesTheSameFramesForAnyInputBlockSize)
{
    for (const ResampleQuality quality : {ResampleQuality::High, ResampleQuality::VeryHigh}) {
        const Conversion c {48000, 44100, 2, quality};
        const std::vector<float> input = toneFrames(12000, 2, 48000);
        const std::vector<float> whole = resample(c, input);
        ASSERT_EQ(whole.size(), 11025u * 2);
        EXPECT_EQ(resample(c, input, 1), whole);
        EXPECT_EQ(resample(c, input, 1000), whole);
    }
}

TEST(Resampler, ReportsWhatLibsoxrRefusesWithItsReason)
{
    try {
        Resampler resampler(0, 44100, 1, ResampleQuality::High, [](std::span<const float>) {});
        ADD_FAILURE() << "a rate of 0 Hz was taken";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        const std::string start = "cannot resample from 0 Hz to 44100 Hz: ";
        EXPECT_EQ(message.substr(0, start.size()), start);
        EXPECT_GT(message.size(), start.size()) << "libsoxr's reason is missing";
    }
}

} // namespace
