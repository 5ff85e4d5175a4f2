// A join that keeps the first input's format turns RF64 where that format's
// longer header no longer states the size; a "fmt " chunk too long to keep is
// named with its size.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "join.h"
#include "support/file_error.h"
#include "support/wav_format.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace fixtures;

namespace {

#ifndef _WIN32
// 0xFFFFFFFF - 50 bytes of samples (a sparse file) fit the fixed 44-byte
// header but not a RIFF header with a 40-byte fmt chunk (60 bytes of it
// counted): the kept header is RF64. The join goes into a pipe, read for its
// header alone, then closed.
TEST(KeptFormat, TurnsRf64WhereTheLongerHeaderNoLongerStatesTheSize)
{
    TempDir dir;
    const std::uint32_t size = 0xFFFFFFFFu - 50;
    writeFile(dir / "big.wav", riffFile({{"fmt ", fmtBody({}, 40)}, {"data", {}, size}}));
    std::filesystem::resize_file(dir / "big.wav", 68 + std::uint64_t {size});
    const std::string input = dir / "big.wav";
    const char* paths[] = {input.c_str()};
    const splicor::JoinPlan plan = splicor::planJoin(paths);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::signal(SIGPIPE, SIG_IGN); // the closed pipe is a write error, not the end of the test
    unsigned char head[48] = {};
    std::thread reader([&] {
        std::size_t got = 0;
        for (ssize_t n; got < sizeof head && (n = ::read(pipeFds[0], head + got, sizeof head - got)) > 0;)
            got += static_cast<std::size_t>(n);
        ::close(pipeFds[0]);
    });
    EXPECT_THROW(splicor::writeJoin(plan, "/dev/fd/" + std::to_string(pipeFds[1]), splicor::HeaderChoice::First,
                     support::OutputFile::Descriptors::WrittenThrough),
        support::FileError);
    reader.join();
    ::close(pipeFds[1]);
    std::signal(SIGPIPE, SIG_DFL);

    EXPECT_EQ(std::string(head, head + 16), std::string("RF64\xFF\xFF\xFF\xFFWAVEds64", 16));
    std::uint64_t riffSize = 0, dataSize = 0;
    for (int i = 7; i >= 0; --i) {
        riffSize = riffSize << 8 | head[20 + i];
        dataSize = dataSize << 8 | head[28 + i];
    }
    EXPECT_EQ(dataSize, size - 1); // whole 2-byte frames
    EXPECT_EQ(riffSize, dataSize + 4 + 36 + 48 + 8); // "WAVE", ds64, fmt and the data chunk's header
}
#endif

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
