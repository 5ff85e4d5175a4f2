// Every failing join returns false with a message naming the file and the
// reason, and leaves the output and its folder as they were.
#include <gtest/gtest.h>

#include "join_call.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>

using namespace fixtures;

namespace {

// Checks mainly how the join fails: it must return false, give an exact message and leave an
// earlier output as it was. A file case's prepare function fills a temporary folder and returns an
// Attempt, which the shared test body runs and compares with the folder as it stood just before
// the join. Argument cases call the exported function directly, because the string wrapper cannot
// pass null or a count that differs from the list. The last tests use Linux devices, or forked
// children whose changed standard output or memory limit ends with them; a child returns its
// problem as text, empty for success.
const Bytes kPreviousOutput = canonicalWav(samples(64, 9));

struct Attempt {
    std::string output;
    std::vector<std::string> inputs;
    std::string message;
};

struct FailureCase {
    std::string name;
    std::function<Attempt(const TempDir&)> prepare;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name;
// without it a failure would show the object's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// A case whose only input is `bytes`, preceded by a good input that the join
// has already copied when the bad one is met.
FailureCase badInput(std::string name, Bytes bytes, std::string reason)
{
    // The lambda captures by copy because the case is stored and run after these parameters are
    // gone.
    return {
        name, [=](const TempDir& dir) {
            writeFile(dir / "good.wav", canonicalWav(samples(3000)));
            writeFile(dir / "bad.wav", bytes);
            return Attempt {dir / "out.wav", {dir / "good.wav", dir / "bad.wav"}, dir / "bad.wav" + (": " + reason)};
        }};
}

std::vector<FailureCase> failureCases()
{
    // Each message is matched in full. In the past-the-end case the LIST chunk holds 10 bytes but
    // declares 11, so a single missing byte must be enough for a refusal.
    return {
        badInput("not_riff", Bytes {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
            "not a WAV file (no RIFF header)"),
        badInput("not_wave", riffFile({{"fmt ", fmtBody()}, {"data", samples(8)}}, "AVI "),
            "not a WAV file (no WAVE form type)"),
        badInput("no_fmt", riffFile({{"data", samples(8)}}), "no \"fmt \" chunk"),
        badInput("no_data", riffFile({{"fmt ", fmtBody()}}), "no \"data\" chunk"),
        badInput("chunk_past_end", riffFile({{"fmt ", fmtBody()}, {"LIST", Bytes(10), 11}}),
            "malformed WAV file (chunk \"LIST\" runs past the end of the file)"),
        {"missing_input",
            [](const TempDir& dir) {
                writeFile(dir / "good.wav", canonicalWav(samples(10)));
                return Attempt {dir / "out.wav", {dir / "good.wav", dir / "missing.wav"},
                    dir / "missing.wav" + std::string(": cannot open: No such file or directory")};
            }},
        {"directory_input",
            [](const TempDir& dir) {
                std::filesystem::create_directory(dir / "folder.wav");
                return Attempt {dir / "out.wav", {dir / "folder.wav"},
                    dir / "folder.wav" + std::string(": cannot read: Is a directory")};
            }},
#ifndef _WIN32 // named pipes
        {"fifo_input",
            [](const TempDir& dir) {
                ::mkfifo((dir / "pipe.wav").c_str(), 0600);
                return Attempt {dir / "out.wav", {dir / "pipe.wav"},
                    dir / "pipe.wav" + std::string(": cannot read: not a regular file")};
            }},
#endif
        {"joined_size_over_32_bits",
            [](const TempDir& dir) {
                // The second input claims nearly 4 GiB of samples and holds them,
                // as a sparse file; the join stops at its header.
                writeFile(dir / "small.wav", canonicalWav(samples(100)));
                // The declared 0xFFFFFFF0 is 4294967280 bytes, already 21 over the limit of
                // 4294967259 before the 100 bytes of the small input are added. The limit is the
                // largest 32-bit value less 36, because the RIFF size field counts the 36 header
                // bytes that follow it as well as the samples.
                writeFile(dir / "huge.wav", riffFile({{"fmt ", fmtBody()}, {"data", {}, 0xFFFFFFF0}}));
                // The 44 bytes are the headers before the samples. The sum needs the 64-bit
                // suffix: in 32 bits it would wrap to 28 and cut the file short.
                std::filesystem::resize_file(dir / "huge.wav", 44 + 0xFFFFFFF0ull);
                return Attempt {dir / "out.wav", {dir / "small.wav", dir / "huge.wav"},
                    dir / "out.wav"
                        + std::string(": too large for a WAV file (more than 4294967259 bytes of samples)")};
            }},
        {"missing_output_folder",
            [](const TempDir& dir) {
                writeFile(dir / "in.wav", canonicalWav(samples(10)));
                // The join must not make the missing folder itself; the comparison of folder
                // entries would show it.
                return Attempt {dir / "nowhere/out.wav", {dir / "in.wav"},
                    dir / "nowhere/out.wav" + std::string(": cannot create: No such file or directory")};
            }},
        {"output_is_directory",
            [](const TempDir& dir) {
                writeFile(dir / "in.wav", canonicalWav(samples(10)));
                std::filesystem::create_directory(dir / "out.dir");
                return Attempt {
                    dir / "out.dir", {dir / "in.wav"}, dir / "out.dir" + std::string(": cannot write: Is a directory")};
            }},
    };
}

class JoinFailure : public testing::TestWithParam<FailureCase> {
protected:
    TempDir dir;
};

TEST_P(JoinFailure, ReturnsFalseWithReasonAndLeavesOutputUntouched)
{
    // Written before prepare runs, so the old output is present in every case, even those whose
    // attempt names another output.
    writeFile(dir / "out.wav", kPreviousOutput);
    const Attempt attempt = GetParam().prepare(dir);
    // Taken after prepare, which adds files of its own, so that any difference later comes from
    // the join alone.
    const auto entriesBefore = dir.entries();

    EXPECT_FALSE(strandle(attempt.output, attempt.inputs));
    EXPECT_EQ(strandleError(), attempt.message);
    EXPECT_EQ(readFile(dir / "out.wav"), kPreviousOutput);
    EXPECT_EQ(dir.entries(), entriesBefore) << "a file was created or removed";
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, JoinFailure, testing::ValuesIn(failureCases()), [](const auto& info) { return info.param.name; });

// One call with bad arguments. The count is kept apart from the list so that the two can disagree,
// as in a count of 0 or -3 beside one real path; the flags replace the output or the whole list
// with null.
struct ArgumentCase {
    std::string name;
    bool nullOutput;
    bool nullList;
    std::vector<const char*> inputs;
    std::int32_t count;
    std::string message;
};

void PrintTo(const ArgumentCase& c, std::ostream* out)
{
    *out << c.name;
}

class JoinArguments : public testing::TestWithParam<ArgumentCase> {
protected:
    TempDir dir;
};

TEST_P(JoinArguments, AreRefusedBeforeAnyFileIsTouched)
{
    const ArgumentCase& c = GetParam();
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    writeFile(dir / "out.wav", kPreviousOutput);
    // These strings must outlive the call, since the list built below holds pointers into them.
    const std::string input = dir / "in.wav", output = dir / "out.wav";
    std::vector<const char*> inputs;
    // The word "in.wav" stands for the real file in the temporary folder. Null and empty entries
    // pass through unchanged, and the null test comes first because a std::string cannot be built
    // from null.
    for (const char* path : c.inputs)
        inputs.push_back(path && std::string(path) == "in.wav" ? input.c_str() : path);

    EXPECT_FALSE(Strandle(c.nullOutput ? nullptr : output.c_str(), c.nullList ? nullptr : inputs.data(), c.count));
    EXPECT_EQ(strandleError(), c.message);
    EXPECT_EQ(readFile(output), kPreviousOutput);
}

// Positions in the messages count from 1. The null path stands second and the empty path first,
// each beside a good path, so the message has to name the right one of the two.
INSTANTIATE_TEST_SUITE_P(Invalid, JoinArguments,
    testing::Values(ArgumentCase {"count_zero", false, false, {"in.wav"}, 0, "no input files (count 0)"},
        ArgumentCase {"count_negative", false, false, {"in.wav"}, -3, "no input files (count -3)"},
        ArgumentCase {"null_output", true, false, {"in.wav"}, 1, "no output file (null path)"},
        ArgumentCase {"null_list", false, true, {}, 1, "no input files (null list)"},
        ArgumentCase {"null_input", false, false, {"in.wav", nullptr}, 2, "input 2 of 2 is a null path"},
        ArgumentCase {"empty_input", false, false, {"", "in.wav"}, 2, "input 1 of 2 is an empty path"}),
    [](const auto& info) { return info.param.name; });

// Stands apart from the table, whose output is either null or the real out.wav and cannot be
// empty.
TEST(JoinArgumentsEmptyOutput, IsRefused)
{
    TempDir dir;
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    EXPECT_FALSE(strandle("", {dir / "in.wav"}));
    EXPECT_EQ(strandleError(), "no output file (empty path)");
}

#ifndef _WIN32 // Linux devices, pipes as standard output and memory limits, in forked children
TEST(JoinToDevice, FullDiskIsAFailureWithItsReason)
{
    TempDir dir;
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    // Linux lets this device be opened and then fails every write for lack of space, so the error
    // arises while writing and not at the open.
    EXPECT_FALSE(strandle("/dev/full", {dir / "in.wav"}));
    EXPECT_EQ(strandleError(), "/dev/full: cannot write: No space left on device");
}

TEST(JoinToDevice, WritesJoinedBytesToACharacterDevice)
{
    TempDir dir;
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    EXPECT_TRUE(strandle("/dev/null", {dir / "in.wav"})) << strandleError();
    struct stat status;
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    // Had the join renamed a finished file over the name, as a way of replacing it, a regular file
    // would stand here.
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was replaced";
}

TEST(JoinToDevice, WritesToStandardOutputPipe)
{
    TempDir dir;
    writeFile(dir / "in.wav", canonicalWav(samples(100)));
    EXPECT_EQ(runInChild([&]() -> std::string {
        int pipeFds[2];
        // Once standard output is a copy of the write end, the original is closed, leaving a
        // single write end to close later.
        if (::pipe(pipeFds) != 0 || ::dup2(pipeFds[1], STDOUT_FILENO) < 0)
            return "cannot make standard output a pipe";
        ::close(pipeFds[1]);
        if (!strandle("/dev/stdout", {dir / "in.wav"}))
            return "join failed: " + strandleError();
        ::close(STDOUT_FILENO);
        Bytes piped;
        unsigned char buffer[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            piped.insert(piped.end(), buffer, buffer + n);
        return piped == joinedFile(samples(100)) ? "" : "wrong bytes through the pipe";
    }),
        "");
}

// A 1 GiB input (a sparse file) for the memory tests below.
std::string gibibyteInput(const TempDir& dir)
{
    writeFile(dir / "big.wav", riffFile({{"fmt ", fmtBody()}, {"data", {}, 1u << 30}}));
    // Growing the file makes the declared 1073741824 bytes of samples true, so the input is
    // complete and not one to be clamped.
    std::filesystem::resize_file(dir / "big.wav", 44 + (1ull << 30));
    return dir / "big.wav";
}

// Caps the address space at 512 MiB, half the size of the big input, so holding or mapping that
// input whole would fail. The hard limit drops too and an ordinary process cannot raise it again,
// so this belongs in a child.
std::string limitMemory()
{
    const rlimit limit {512u << 20, 512u << 20};
    return ::setrlimit(RLIMIT_AS, &limit) == 0 ? "" : "cannot limit memory";
}

TEST(JoinMemory, DeviceOutputIsStreamedInLittleMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    TempDir dir;
    const std::string big = gibibyteInput(dir);
    EXPECT_EQ(runInChild([&]() -> std::string {
        if (const std::string problem = limitMemory(); !problem.empty())
            return problem;
        return strandle("/dev/null", {big}) ? "" : "join failed: " + strandleError();
    }),
        "");
}

TEST(JoinMemory, OutOfMemoryIsAFalseWithItsMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator aborts where the system's would fail";
#endif
    // The join keeps a small record of every input while it plans: a list of
    // 200,000 inputs needs some MiB of them, and the process is left 4 MiB.
    TempDir dir;
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    const std::string input = dir / "in.wav";
    const std::string output = dir / "out.wav";
    EXPECT_EQ(runInChild([&]() -> std::string {
        // Built before the size is measured, so the list itself does not use up the 4 MiB left to
        // the join.
        std::vector<const char*> paths(200'000, input.c_str());
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        // Zero also covers a file that could not be opened or parsed; going on would set a limit
        // below what the process already uses.
        if (pages <= 0)
            return "cannot read the process's size";
        // The first number in statm is the process's total size in pages. With 3000 pages of 4096
        // bytes, the limit would be 12288000 + 4194304 = 16482304 bytes.
        const rlim_t left = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (4u << 20);
        const rlimit limit {left, left};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return "cannot limit memory";
        // Called directly because the wrapper would build a second list of 200,000 pointers under
        // the limit and could itself run out.
        if (Strandle(output.c_str(), paths.data(), static_cast<std::int32_t>(paths.size())))
            return "joined without the memory for it";
        return strandleError() == "out of memory" ? "" : "message \"" + strandleError() + "\"";
    }),
        "");
    // Checked in the parent, after the child has ended.
    EXPECT_FALSE(std::filesystem::exists(output));
}
#endif

} // namespace
