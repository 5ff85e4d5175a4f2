// The size limit of a join that keeps the first input's format counts that
// format's longer header.
#include "join.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

#include "support/file_error.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    const splicor::JoinPlan plan = splicor::planJoin(paths, output);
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

} // namespace
