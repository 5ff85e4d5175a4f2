// The size limit of a join that keeps the first input's format counts that
// format's longer header; a "fmt " chunk too long to keep is named with its
// size.
#include "join.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

#include "support/file_error.h"
#include "support/wav_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fixtures;

namespace {

TEST(KeptFormat, SizeLimitCountsTheLongerHeader)
{
    // 0xFFFFFFFF - 50 bytes of samples (a sparse file) fit the fixed 44-byte
    // header but not one with a 40-byte fmt chunk (60 bytes of it counted).
    TempDir dir;
    const std::uint32_t size = 0xFFFFFFFFu - 50;
    writeFile(dir / "big.wav", riffFile({{"fmt ", fmtBody({}, 40)}, {"data", {}, size}}));
    std::filesystem::resize_file(dir / "big.wav", 68 + std::uint64_t {size});
    writeFile(dir / "out.wav", {'o', 'l', 'd'});
    const std::string input = dir / "big.wav", output = dir / "out.wav";
    const char* paths[] = {input.c_str()};
    const splicor::JoinPlan plan = splicor::planJoin(paths);
    try {
        splicor::writeJoin(plan, output, splicor::HeaderChoice::First);
        ADD_FAILURE() << "joined past the limit";
    } catch (const support::FileError& error) {
        EXPECT_EQ(
            std::string(error.what()), output + ": too large for a WAV file (more than 4294967235 bytes of samples)");
    }
    EXPECT_EQ(readFile(output), (Bytes {'o', 'l', 'd'}));
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"big.wav", "out.wav"}));
}

// A sparse file whose "fmt " chunk is 2.5 GiB long, more than a signed
// 32-bit size holds: its fields still count, and its size reads as it is.
TEST(KeptFormat, FmtChunkPastTwoGiBIsDescribedAndNamedWithItsSize)
{
    TempDir dir;
    const std::uint32_t fmtSize = 0xA0000000;
    const std::string input = dir / "huge-fmt.wav", output = dir / "out.wav";
    writeFile(input, riffFile({{"fmt ", fmtBody(), fmtSize}}));
    {
        std::ofstream file(input, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(20 + std::streamoff {fmtSize});
        const Bytes data = concat({chunkHeader("data", 4), samples(4)});
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    const char* paths[] = {input.c_str()};
    const splicor::JoinPlan plan = splicor::planJoin(paths);
    EXPECT_EQ(support::describe(plan.inputs.front().format).text, "44100 Hz mono 16-bit PCM");
    try {
        splicor::writeJoin(plan, output, splicor::HeaderChoice::First);
        ADD_FAILURE() << "kept a format it does not hold";
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()),
            input + ": cannot keep its format: its \"fmt \" chunk of 2684354560 bytes is too long");
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
