// strandle's conversion as its user sees it: what -v says is done to each
// input, big-endian inputs refused without a conversion and read with one,
// and joins beyond 4 GiB written as RF64 where the header allows it.
#include <filesystem>
#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "strandle_fixture.h"
#include "testsupport/platform_skip.h"
#include "testsupport/wav_builder.h"

namespace {

using fixtures::Bytes;
using strandle_testing::RunResult;
using strandle_testing::StrandleTest;

std::uint64_t readLe(const Bytes& bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

// A big-endian (RIFX) 44100 Hz mono 16-bit file of `samples`, given as
// little-endian bytes.
Bytes rifxFile(Bytes samples)
{
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        std::swap(samples[i], samples[i + 1]);
    return fixtures::riffFileAs("RIFX", {{"fmt ", fixtures::fmtBody({.bigEndian = true})}, {"data", samples}});
}

TEST_F(StrandleTest, VerboseSaysWhatIsDoneToEachInput)
{
    fixtures::writeFile(dir / "st.wav", fixtures::toneWave({.seconds = 0.01, .channels = 2, .sampleRate = 48000}));
    const RunResult result = run({"--convert", "-v", "-o", "@/out.wav", "@/a.wav", "@/st.wav"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::size_t converted = 441 * 2; // 480 frames at 48 kHz are 441 at 44.1 kHz
    EXPECT_EQ(result.err,
        expand("@/a.wav: 44100 Hz mono 16-bit PCM, copied\n"
               "@/st.wav: 48000 Hz stereo 16-bit PCM, converted to 44100 Hz mono 16-bit PCM\n"
               "@/out.wav: ")
            + std::to_string(44 + 4 + converted) + " bytes (" + std::to_string(4 + converted) + " sample bytes)\n");
}

TEST_F(StrandleTest, BigEndianInputsAreReadOnlyToConvertThem)
{
    const Bytes samples = fixtures::samples(64);
    fixtures::writeFile(dir / "be.wav", rifxFile(samples));

    const RunResult refused = run({"-o", "@/out.wav", "@/a.wav", "@/be.wav"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, expand("strandle: @/be.wav: a big-endian WAV file (RIFX); --convert reads it\n"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));

    // 16-bit samples of the output's rate and channels convert exactly.
    const RunResult converted = run({"--convert", "-o", "@/out.wav", "@/be.wav"});
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(fixtures::readFile(dir / "out.wav"), fixtures::joinedFile(samples));
}

// A sparse input of 2.5 GB joined twice is past what a RIFF header can state:
// the fixed header refuses it before writing; the header of a conversion or of
// the first input's format becomes RF64, whose "ds64" chunk gives the sizes.
// The output goes into a pipe read for its header alone.
TEST_F(StrandleTest, JoinsBeyondFourGibibytesAreRf64WhereTheHeaderAllows)
{
    SKIP_ON_WINDOWS("a sparse file and a shell pipe");
    constexpr std::uint32_t kData = 2'500'000'000;
    {
        fixtures::writeFile(dir / "big.wav", fixtures::canonicalWav({}));
        std::filesystem::resize_file(dir / "big.wav", 44 + std::uintmax_t {kData});
        std::fstream patch(dir / "big.wav", std::ios::in | std::ios::out | std::ios::binary);
        patch.seekp(40);
        const unsigned char size[] = {kData & 0xFF, kData >> 8 & 0xFF, kData >> 16 & 0xFF, kData >> 24};
        patch.write(reinterpret_cast<const char*>(size), 4);
    }
    const RunResult fixed = run({"-o", "@/out.wav", "@/big.wav", "@/big.wav"});
    EXPECT_EQ(fixed.status, 1);
    EXPECT_NE(fixed.err.find("too large for a WAV file"), std::string::npos) << fixed.err;

    const struct {
        const char* options;
        std::uint64_t dataSize;
    } cases[] = {
        {"--header=first", 2ull * kData}, {"--convert", 2ull * kData}, // the same format: copied
        {"-b 24", 3ull * kData}, // converted from 16 to 24 bits
    };
    for (const auto& c : cases) {
        const RunResult result
            = runShell(std::string("\"$0\" ") + c.options + " -o - @/big.wav @/big.wav | head -c 80 > @/head.wav");
        EXPECT_EQ(result.status, 0) << c.options << ": " << result.err;
        const Bytes head = fixtures::readFile(dir / "head.wav");
        ASSERT_EQ(head.size(), 80u) << c.options;
        EXPECT_EQ(std::string(head.begin(), head.begin() + 16), std::string("RF64\xFF\xFF\xFF\xFFWAVEds64", 16));
        EXPECT_EQ(readLe(head, 20, 8), readLe(head, 28, 8) + 56 + readLe(head, 52, 4)) << c.options; // RIFF size
        EXPECT_EQ(readLe(head, 28, 8), c.dataSize) << c.options;
        EXPECT_EQ(readLe(head, 36, 8), c.dataSize / readLe(head, 68, 2)) << c.options; // frames, by the block size
    }
}

} // namespace
