// strandle's conversions as programs that share no code with it see them:
// inputs made by sox in every format the program reads, converted to each
// kind of output format, then read back by sox and ffprobe. A 1 kHz sine
// must come out in the header's format, at the length the rates give, and
// as a sine fitted by least squares leaves it: at its level, with the noise
// the output's resolution allows. Also: inputs already in the output's format
// are copied as the plain join copies them, dither and rounding, clipping,
// and the refusals, which keep the old output.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/independent_readers.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

constexpr double kSeconds = 0.5; // of each input made by sox
// Left out at each end of an input before fitting: the resampler's filter
// rings where the sine starts and stops abruptly.
constexpr double kEdgeSeconds = 0.05;
constexpr double kLevelToleranceDb = 0.05;

double decibels(double ratio)
{
    return 20 * std::log10(ratio);
}

double fromDecibels(double db)
{
    return std::pow(10, db / 20);
}

// One channel's samples as sox decodes them, full scale ±1.
using Channel = std::vector<double>;

struct Sine {
    double frequency;
    double amplitude;
};

struct SineFit {
    std::vector<double> amplitudes; // of each frequency asked for
    double snrDb; // the fitted sines' power over the rest's
    double residualRms;
};

// Fits sines of the given frequencies, each with its own amplitude and phase,
// to samples[from, to) by least squares. Whatever the sines leave (noise,
// distortion, a DC offset, other tones) is the residual.
SineFit fitSines(
    const Channel& samples, double rate, const std::vector<double>& frequencies, std::size_t from, std::size_t to)
{
    const std::size_t n = 2 * frequencies.size();
    auto basis = [&](std::size_t i, std::size_t k) {
        const double phase = 2 * std::numbers::pi * frequencies[k / 2] * static_cast<double>(i - from) / rate;
        return k % 2 == 0 ? std::cos(phase) : std::sin(phase);
    };
    // The normal equations, solved by Gaussian elimination with pivoting.
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0));
    for (std::size_t i = from; i < to; ++i)
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t c = 0; c < n; ++c)
                a[r][c] += basis(i, r) * basis(i, c);
            a[r][n] += basis(i, r) * samples[i];
        }
    for (std::size_t col = 0; col < n; ++col) {
        const auto pivot = std::max_element(a.begin() + col, a.end(),
            [col](const auto& x, const auto& y) { return std::abs(x[col]) < std::abs(y[col]); });
        std::swap(a[col], *pivot);
        for (std::size_t r = 0; r < n; ++r)
            if (r != col) {
                const double factor = a[r][col] / a[col][col];
                for (std::size_t c = col; c <= n; ++c)
                    a[r][c] -= factor * a[col][c];
            }
    }
    SineFit fit;
    for (std::size_t k = 0; k < n; k += 2)
        fit.amplitudes.push_back(std::hypot(a[k][n] / a[k][k], a[k + 1][n] / a[k + 1][k + 1]));
    double signal = 0, residual = 0;
    for (std::size_t i = from; i < to; ++i) {
        double fitted = 0;
        for (std::size_t k = 0; k < n; ++k)
            fitted += a[k][n] / a[k][k] * basis(i, k);
        signal += fitted * fitted;
        residual += (samples[i] - fitted) * (samples[i] - fitted);
    }
    fit.snrDb = 10 * std::log10(signal / residual);
    fit.residualRms = std::sqrt(residual / static_cast<double>(to - from));
    return fit;
}

// The fit over all of `samples` but their edges.
SineFit fitSines(const Channel& samples, double rate, const std::vector<double>& frequencies)
{
    const auto edge = static_cast<std::size_t>(kEdgeSeconds * rate);
    return fitSines(samples, rate, frequencies, edge, samples.size() - edge);
}

// Checks every channel of `output` holds `sines` (of the levels given)
// within the resolution `snrDb`, over all of it but its edges.
void expectSines(const std::vector<Channel>& output, double rate, const std::vector<Sine>& sines, double snrDb)
{
    std::vector<double> frequencies;
    for (const Sine& sine : sines)
        frequencies.push_back(sine.frequency);
    for (std::size_t c = 0; c < output.size(); ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const SineFit fit = fitSines(output[c], rate, frequencies);
        for (std::size_t k = 0; k < sines.size(); ++k)
            EXPECT_NEAR(decibels(fit.amplitudes[k]), decibels(sines[k].amplitude), kLevelToleranceDb)
                << sines[k].frequency << " Hz";
        EXPECT_GE(fit.snrDb, snrDb);
    }
}

struct InputFormat {
    std::string name;
    int rate;
    int channels;
    std::string soxOptions; // sample size and encoding, as sox takes them for its output
    bool rf64 = false; // rewritten from sox's RIFF file, which sox cannot write as RF64
};

// What sox writes for each format the program reads.
const InputFormat kInputs[] = {
    {"s16_16k", 16000, 1, "-b 16"},
    {"s24_48k_stereo", 48000, 2, "-b 24"},
    {"u8", 44100, 1, "-b 8"},
    {"s32", 44100, 1, "-b 32 -e signed-integer"},
    {"f32_48k", 48000, 1, "-b 32 -e floating-point"},
    {"f64", 44100, 1, "-b 64 -e floating-point"},
    {"alaw_8k", 8000, 1, "-e a-law"},
    {"mulaw_8k", 8000, 1, "-e mu-law"},
    {"rifx_s16_22k", 22050, 1, "-B -b 16"},
    {"rf64_s24_96k", 96000, 1, "-b 24", true},
};

struct Target {
    std::string name;
    std::vector<std::string> options;
    StreamFormat format;
    double snrDb; // at least, for inputs of this resolution or more
};

// The fixed header's 44,100 Hz mono 16-bit PCM, with fields replaced.
const Target kTargets[] = {
    {"fixed", {"--convert"}, {44100, 1, 16, "pcm_s16le"}, 90},
    {"rate48k_24bit", {"-r", "48000", "-b", "24"}, {48000, 1, 24, "pcm_s24le"}, 120},
    {"rate16k", {"-r", "16000"}, {16000, 1, 16, "pcm_s16le"}, 90},
    {"stereo", {"-c", "2"}, {44100, 2, 16, "pcm_s16le"}, 90},
    {"float", {"--float"}, {44100, 1, 32, "pcm_f32le"}, 120},
    {"8bit", {"-b", "8"}, {44100, 1, 8, "pcm_u8"}, 40},
    {"32bit", {"-b", "32"}, {44100, 1, 32, "pcm_s32le"}, 120},
};

void PrintTo(const InputFormat& format, std::ostream* out)
{
    *out << format.name;
}

void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.name;
}

struct Outcome {
    int status;
    std::string err;
};

class ConvertInterop : public testing::Test {
protected:
    void SetUp() override { SKIP_ON_WINDOWS("sox and ffprobe are the Linux programs checked against"); }

    // Runs strandle; its messages go to a folder of their own, so `dir` holds only the files joined.
    Outcome strandle(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> words = {STRANDLE_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const int status = runProgram(words, logs / "out", logs / "err");
        std::ifstream err(logs / "err");
        return {status, {std::istreambuf_iterator<char>(err), {}}};
    }

    // A file of kSeconds made by sox: `synth` gives each channel's wave (e.g. "sine 1000 sine 500").
    std::string soxFile(const std::string& name, int rate, int channels, const std::string& options,
        const std::string& synth, double gainDb = -1, double seconds = kSeconds) const
    {
        const std::string path = dir / name;
        commandOutput(
            std::vector<std::string> {kSox, "-D", "-r", std::to_string(rate), "-c", std::to_string(channels), "-n"}
            + words(options) + std::vector<std::string> {path, "synth", std::to_string(seconds)} + words(synth)
            + std::vector<std::string> {"gain", std::to_string(gainDb)});
        return path;
    }

    // The channels of a WAV file as sox decodes them, undithered, as 64-bit floats.
    std::vector<Channel> channelsOf(const std::string& path) const
    {
        const std::string raw = logs / "samples.f64";
        commandOutput({kSox, "-D", path, "-t", "f64", raw});
        const int channels = std::stoi(commandOutput({kSox, "--i", "-c", path}));
        const Bytes bytes = readFile(raw);
        std::vector<Channel> result(static_cast<std::size_t>(channels));
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            double sample;
            std::memcpy(&sample, &bytes[at], 8);
            result[at / 8 % result.size()].push_back(sample);
        }
        return result;
    }

    // The same samples as an RF64 file: a "ds64" chunk holds the sizes, and
    // the RIFF and data size fields say 0xFFFFFFFF.
    static Bytes rf64From(const Bytes& riff)
    {
        auto le32 = [&](std::size_t at) {
            return std::uint32_t {riff[at]} | std::uint32_t {riff[at + 1]} << 8 | std::uint32_t {riff[at + 2]} << 16
                | std::uint32_t {riff[at + 3]} << 24;
        };
        std::vector<Chunk> chunks;
        std::uint64_t dataSize = 0, blockAlign = 0;
        for (std::size_t at = 12; at + 8 <= riff.size();) {
            const std::uint32_t size = le32(at + 4);
            Chunk chunk {std::string(riff.begin() + at, riff.begin() + at + 4),
                Bytes(riff.begin() + at + 8, riff.begin() + at + 8 + size)};
            if (chunk.id == "fmt ")
                blockAlign = chunk.body[12] | chunk.body[13] << 8;
            if (chunk.id == "data") {
                dataSize = size;
                chunk.size = 0xFFFFFFFF;
            }
            chunks.push_back(chunk);
            at += 8 + size + size % 2;
        }
        Bytes ds64;
        for (const std::uint64_t field : {std::uint64_t {0}, dataSize, dataSize / blockAlign}) // RIFF size: below
            for (int i = 0; i < 8; ++i)
                ds64.push_back(static_cast<unsigned char>(field >> 8 * i));
        ds64.insert(ds64.end(), 4, 0); // no table of other chunks' sizes
        chunks.insert(chunks.begin(), {"ds64", ds64});
        Bytes file = riffFile(chunks, "WAVE", 0xFFFFFFFF);
        std::memcpy(&file[0], "RF64", 4);
        const std::uint64_t riffSize = file.size() - 8;
        for (int i = 0; i < 8; ++i)
            file[20 + i] = static_cast<unsigned char>(riffSize >> 8 * i);
        return file;
    }

    TempDir dir;
    TempDir logs;
};

class ConvertedInput : public ConvertInterop, public testing::WithParamInterface<std::tuple<InputFormat, Target>> { };

// Each input format converted to each kind of output format, alone in the join.
TEST_P(ConvertedInput, ReadsAsTheTargetWithItsSineIntact)
{
    const auto& [format, target] = GetParam();
    const std::string in = soxFile(format.name + ".wav", format.rate, format.channels, format.soxOptions, "sine 1000");
    const std::vector<Channel> original = channelsOf(in);
    if (format.rf64)
        writeFile(in, rf64From(readFile(in)));
    const SineFit given = fitSines(original[0], format.rate, {1000});
    ASSERT_NEAR(decibels(given.amplitudes[0]), -1, 0.1) << "sox made no -1 dBFS sine";

    std::vector<std::string> arguments = target.options;
    arguments.insert(arguments.end(), {"-o", dir / "out.wav", in});
    const Outcome run = strandle(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::size_t frames = framesReadAs(dir / "out.wav", target.format);
    const double expected = std::round(static_cast<double>(original[0].size()) * target.format.rate / format.rate);
    EXPECT_NEAR(static_cast<double>(frames), expected, 1);
    // The output cannot be cleaner than its input: its own noise, 3 dB under the target's, may add.
    expectSines(channelsOf(dir / "out.wav"), target.format.rate, {{1000, given.amplitudes[0]}},
        std::min(target.snrDb, given.snrDb - 3));
}

std::string caseName(const testing::TestParamInfo<std::tuple<InputFormat, Target>>& info)
{
    return std::get<0>(info.param).name + "_to_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    convert, ConvertedInput, testing::Combine(testing::ValuesIn(kInputs), testing::ValuesIn(kTargets)), caseName);

// Stereo to mono by each rule: 1 kHz on the left, 500 Hz on the right.
TEST_F(ConvertInterop, MonoRulesTakeOneChannelOrTheirAverage)
{
    const std::string in = soxFile("two-tones.wav", 48000, 2, "-b 24", "sine 1000 sine 500");
    const std::vector<Channel> original = channelsOf(in);
    const double left = fitSines(original[0], 48000, {1000}).amplitudes[0];
    const double right = fitSines(original[1], 48000, {500}).amplitudes[0];
    const struct {
        std::string rule;
        std::vector<Sine> sines;
    } cases[] = {
        {"left", {{1000, left}}},
        {"right", {{500, right}}},
        {"mix", {{1000, left / 2}, {500, right / 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("--mono=" + c.rule);
        const Outcome run = strandle({"-b", "24", "--mono=" + c.rule, "-o", dir / "out.wav", in});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(framesReadAs(dir / "out.wav", {44100, 1, 24, "pcm_s24le"}), 22050u);
        expectSines(channelsOf(dir / "out.wav"), 44100, c.sines, 120);
    }
}

// Inputs of several rates in one join, with a silence between them that needs
// converting too: each input keeps its own length at the output's rate and
// its sine, and nothing of them smears into the silence, which stays digital
// silence (rounded, not dithered: dither would add its own noise there).
TEST_F(ConvertInterop, MixedRatesJoinedKeepEachInputsLength)
{
    const std::string low = soxFile("low.wav", 16000, 1, "-b 16", "sine 1000");
    const std::string high = soxFile("high.wav", 48000, 2, "-b 24", "sine 1000");
    const std::string silence = soxFile("silence.wav", 48000, 2, "-b 24", "sine 1000", -200, 0.1);
    const Channel silent = channelsOf(silence)[0];
    ASSERT_TRUE(silent.size() == 4800 && std::all_of(silent.begin(), silent.end(), [](double s) { return s == 0; }));
    const Outcome run = strandle({"--convert", "--no-dither", "-o", dir / "out.wav", "-s", silence, low, high, low});
    ASSERT_EQ(run.status, 0) << run.err;

    // 16 kHz: 8000 frames to 22,050; 48 kHz: 24,000 to 22,050, silence 4,800 to 4,410.
    const std::size_t lengths[] = {22050, 4410, 22050, 4410, 22050};
    const std::size_t frames = framesReadAs(dir / "out.wav", {});
    EXPECT_NEAR(static_cast<double>(frames), 22050 * 3 + 4410 * 2, 5);
    const Channel joined = channelsOf(dir / "out.wav")[0];
    const double level = fromDecibels(-1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::size(lengths); ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        // Each boundary may sit a frame off where the rates alone put it.
        const std::size_t from = start + i + 1, to = start + lengths[i] - i - 1;
        if (i % 2 == 0) {
            const Channel piece(joined.begin() + static_cast<std::ptrdiff_t>(start),
                joined.begin() + static_cast<std::ptrdiff_t>(start + lengths[i]));
            expectSines({piece}, 44100, {{1000, level}}, 90);
        } else {
            EXPECT_TRUE(std::all_of(joined.begin() + static_cast<std::ptrdiff_t>(from),
                joined.begin() + static_cast<std::ptrdiff_t>(to), [](double s) { return s == 0; }))
                << "the silence is no digital silence";
        }
        start += lengths[i];
    }
}

// Inputs that already have the output's format are copied as the plain join copies them.
TEST_F(ConvertInterop, InputsInTheOutputsFormatGiveThePlainJoinsBytes)
{
    const struct {
        std::string header;
        int rate, channels;
        std::string options;
    } cases[] = {{"fixed", 44100, 1, "-b 16"}, {"first", 48000, 2, "-b 24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("--header=" + c.header);
        const std::vector<std::string> inputs = {
            soxFile("a.wav", c.rate, c.channels, c.options, "sine 1000"),
            soxFile("b.wav", c.rate, c.channels, c.options, "square 300", -6, 0.3),
        };
        const std::vector<std::string> join = {"--header=" + c.header, "-s",
            soxFile("s.wav", c.rate, c.channels, c.options, "sine 1000", -200, 0.1), inputs[0], inputs[1], inputs[0]};
        std::vector<std::string> plain = {"-o", dir / "plain.wav"}, converted = {"--convert", "-o", dir / "out.wav"};
        plain.insert(plain.end(), join.begin(), join.end());
        converted.insert(converted.end(), join.begin(), join.end());
        ASSERT_EQ(strandle(plain).status, 0);
        const Outcome run = strandle(converted);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(dir / "out.wav"), readFile(dir / "plain.wav"));
    }
}

// A 24-bit sine reduced to 16 bits. At -100 dBFS it lies under half the
// 16-bit step: rounding leaves silence, TPDF dither keeps the sine at its
// level under noise of half a step RMS (the rounding's step²/12 and the
// dither's step²/6). At -85 dBFS, without dither, each sample is rounded.
TEST_F(ConvertInterop, DitherKeepsAQuietSineAndNoDitherRounds)
{
    constexpr double kStep = 1.0 / 32768;
    const std::string quiet = soxFile("quiet.wav", 44100, 1, "-b 24", "sine 1000", -100);
    ASSERT_EQ(strandle({"--convert", "-o", dir / "out.wav", quiet}).status, 0);
    const SineFit fit = fitSines(channelsOf(dir / "out.wav")[0], 44100, {1000});
    EXPECT_NEAR(decibels(fit.amplitudes[0]), -100, 1);
    EXPECT_NEAR(decibels(fit.residualRms), decibels(kStep / 2), 1);

    const std::string stepped = soxFile("stepped.wav", 44100, 1, "-b 24", "sine 1000", -85);
    ASSERT_EQ(strandle({"--convert", "--no-dither", "-o", dir / "out.wav", stepped}).status, 0);
    const Channel in = channelsOf(stepped)[0], out = channelsOf(dir / "out.wav")[0];
    ASSERT_EQ(out.size(), in.size());
    std::size_t wrong = 0, steps = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        wrong += std::abs(out[i] - in[i]) > kStep / 2; // ties may round either way
        steps = std::max(steps, static_cast<std::size_t>(std::abs(out[i]) / kStep));
    }
    EXPECT_EQ(wrong, 0u) << "samples not rounded to the nearest 16-bit step";
    EXPECT_EQ(steps, 2u) << "the -85 dBFS sine is 1.8 steps high";
}

// A float input beyond full scale: clipped to it, and the user is told which
// file and how many samples.
TEST_F(ConvertInterop, ClippedSamplesAreCountedPerFile)
{
    Bytes data;
    for (int i = 0; i < 4410; ++i) {
        const float sample = i % 10 == 0 ? 1.5F : i % 10 == 1 ? -1.5F : 0.25F;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&sample);
        data.insert(data.end(), bytes, bytes + 4);
    }
    writeFile(dir / "loud.wav", canonicalWav(data, {kFloat, 1, 44100, 32}));
    const Outcome run = strandle({"--convert", "-o", dir / "out.wav", dir / "loud.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("warning: " + (dir / "loud.wav") + ": 882 samples "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("clipped"), std::string::npos) << run.err;
    const Channel out = channelsOf(dir / "out.wav")[0];
    ASSERT_EQ(out.size(), 4410u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double expected = i % 10 == 0 ? 32767.0 / 32768 : i % 10 == 1 ? -1 : 0.25;
        ASSERT_NEAR(out[i], expected, i % 10 < 2 ? 0 : 1.0 / 32768) << "sample " << i;
    }
}

// Inputs the conversion refuses, last in the list: the message names the file
// and why, and the old output stays as it was with nothing beside it.
TEST_F(ConvertInterop, RefusedInputsNameTheFileAndKeepTheOldOutput)
{
    const std::string good = soxFile("good.wav", 48000, 2, "-b 24", "sine 1000");
    const struct {
        std::string name;
        std::string soxOptions;
        int channels;
        std::vector<std::string> options;
        std::string reason;
    } cases[] = {
        {"ima.wav", "-e ima-adpcm", 1, {"--convert"}, "ADPCM"},
        {"ms.wav", "-e ms-adpcm", 1, {"--convert"}, "ADPCM"},
        {"six.wav", "-b 16", 6, {"-c", "2"}, "cannot convert 6 channels to 2"},
    };
    const Bytes old = canonicalWav(samples(1000, 7));
    writeFile(dir / "out.wav", old);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refused = soxFile(c.name, 22050, c.channels, c.soxOptions, "sine 1000");
        const std::vector<std::string> before = dir.entries();
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"-o", dir / "out.wav", good, good, refused});
        const Outcome run = strandle(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(refused), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(readFile(dir / "out.wav"), old);
        EXPECT_EQ(dir.entries(), before);
    }
}

} // namespace
