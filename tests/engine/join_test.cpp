// Joins through libsplicor.so, comparing every byte of the output.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "join_call.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"
#ifndef _WIN32
#include <sys/socket.h>
#endif

#include <cerrno>
#include <filesystem>
#include <thread>

using namespace fixtures;

namespace {

// Joins small WAV files and compares the result with bytes built by the test helpers. The table
// pairs the raw input files with the samples expected after the header, and one test body writes,
// joins and compares them. The tests on the Join fixture cover what a table cannot: where the
// output lands when its name is an input, a link or a descriptor, which permissions it gets, and
// how long an error message lasts. Tests that redirect standard output do so in a forked child,
// which returns a description of any problem, or an empty string.
struct JoinCase {
    std::string name;
    std::vector<Bytes> files;
    Bytes expectedSamples;
};

// Keeps failure reports to the case's name instead of a dump of the object's bytes.
void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<JoinCase> joinCases()
{
    // Whole frames of every format they stand in; `odd` only in 8-bit ones.
    const Bytes a = samples(1000, 1), b = samples(2004, 2), c = samples(336, 3), odd = samples(2001, 4);
    // One 8-bit channel makes a frame of one byte, so all 2001 bytes of `odd` are whole frames;
    // under a 16-bit format the last one would be dropped.
    const Format eightBit {1, 1, 44100, 8};
    // A data chunk that declares more than the file holds is cut to what is there: 9000 declared
    // over 2004 present gives 2004. Partial frames are cut by each input's own frame size, so 1003
    // bytes of 16-bit stereo give 1000 and 341 bytes of 24-bit stereo give 336. Samples are never
    // converted, and the expected header stays the same whatever the formats of the inputs.
    return {
        {"single_input", {canonicalWav(a)}, a},
        {"two_canonical", {canonicalWav(a), canonicalWav(b)}, concat({a, b})},
        {"fmt14_fmt18_fmt40",
            {riffFile({{"fmt ", fmtBody({}, 14)}, {"data", a}}), riffFile({{"fmt ", fmtBody({}, 18)}, {"data", b}}),
                riffFile({{"fmt ", fmtBody({0xFFFE, 2, 48000, 24}, 40)}, {"data", c}})},
            concat({a, b, c})},
        {"chunks_around_fmt",
            {riffFile({{"JUNK", Bytes(27, 'J')}, {"fmt ", fmtBody()}, {"LIST", Bytes(31, 'L')}, {"fact", Bytes(4)},
                 {"data", c}}),
                riffFile({{"fmt ", fmtBody()}, {"odd!", Bytes(1)}, {"data", a}})},
            concat({c, a})},
        // The odd data chunk's pad byte comes before the fmt chunk.
        {"data_before_fmt", {riffFile({{"data", odd}, {"fmt ", fmtBody(eightBit)}}), canonicalWav(c)},
            concat({odd, c})},
        {"sixty_byte_file", {canonicalWav(samples(16, 4)), canonicalWav(a)}, concat({samples(16, 4), a})},
        {"empty_data_in_between", {canonicalWav(a), canonicalWav({}), canonicalWav(c)}, concat({a, c})},
        {"all_empty", {canonicalWav({}), canonicalWav({})}, {}},
        {"streaming_size_clamped",
            {riffFile({{"fmt ", fmtBody()}, {"data", c, 0xFFFFFFFF}}, "WAVE", 0xFFFFFFFF, false), canonicalWav(a)},
            concat({c, a})},
        {"declared_size_beyond_end_clamped",
            {riffFile({{"fmt ", fmtBody()}, {"data", b, 9000}}, "WAVE", {}, false), canonicalWav(c)}, concat({b, c})},
        {"odd_sizes_not_padded", {canonicalWav(samples(3, 5), eightBit), canonicalWav(samples(5, 6), eightBit)},
            concat({samples(3, 5), samples(5, 6)})},
        // Each input's own frames: 2 bytes, 4 (16-bit stereo), 6 (24-bit stereo).
        {"partial_last_frames_left_out",
            {canonicalWav(odd), canonicalWav(samples(1003, 5), {1, 2, 44100, 16}),
                riffFile({{"fmt ", fmtBody({0xFFFE, 2, 48000, 24}, 40)}, {"data", samples(341, 6)}}), canonicalWav(a)},
            concat({truncated(odd, 2000), truncated(samples(1003, 5), 1000), truncated(samples(341, 6), 336), a})},
        {"foreign_formats_copied_unchanged",
            {canonicalWav(a, {1, 2, 44100, 16}), canonicalWav(b, {1, 1, 22050, 16}), canonicalWav(c, {1, 1, 44100, 8})},
            concat({a, b, c})},
    };
}

class JoinBytes : public testing::TestWithParam<JoinCase> {
protected:
    // GoogleTest makes a new fixture object for every test, so each case starts with a folder of
    // its own.
    TempDir dir;
};

TEST_P(JoinBytes, WritesFixedHeaderAndEverySampleInOrder)
{
    const JoinCase& c = GetParam();
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        // Numbered names keep the files apart, and the list keeps the table's order, which is the
        // order the samples must have in the output.
        inputs.push_back(dir / ("in" + std::to_string(i) + ".wav"));
        writeFile(inputs.back(), c.files[i]);
    }
    ASSERT_TRUE(strandle(dir / "out.wav", inputs)) << strandleError();
    EXPECT_EQ(strandleError(), "");
    // The expected header comes from a helper here; the fixed-layout test below checks that header
    // against literal bytes.
    EXPECT_EQ(readFile(dir / "out.wav"), joinedFile(c.expectedSamples));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, JoinBytes, testing::ValuesIn(joinCases()), [](const auto& info) { return info.param.name; });

class Join : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(Join, HeaderMatchesTheFixedLayout)
{
    writeFile(dir / "a.wav", canonicalWav(samples(1000)));
    writeFile(dir / "b.wav", canonicalWav(samples(2001), {1, 1, 44100, 8})); // 8-bit: an odd size is whole frames
    ASSERT_TRUE(strandle(dir / "out.wav", {dir / "a.wav", dir / "b.wav"})) << strandleError();
    const Bytes out = readFile(dir / "out.wav");
    // Numbers are little-endian: 0xDD 0x0B is 0x0BDD, or 3037, which is the 3001 bytes of samples
    // plus 36 of header. The format is one 16-bit channel at 44100 frames a second, hence 88200
    // bytes a second and 2 bytes a frame. The total of 3045 is 44 + 3001, so no pad byte follows
    // the odd data.
    const Bytes header = {'R', 'I', 'F', 'F', 0xDD, 0x0B, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0x10, 0, 0, 0,
        1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 0xB9, 0x0B, 0, 0};
    ASSERT_EQ(out.size(), 3045u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 44), header); // RIFF size 3037, data size 3001
}

TEST_F(Join, OutputMayNameAnInput)
{
    const Bytes before = samples(500, 7), added = samples(302, 8);
    writeFile(dir / "out.wav", canonicalWav(before));
    writeFile(dir / "add.wav", canonicalWav(added));
    // The output is also the second and third input, so its old samples must still be readable
    // while the new file is made. Emptying it first would lose them; the right result holds 302 +
    // 500 + 500 bytes.
    ASSERT_TRUE(strandle(dir / "out.wav", {dir / "add.wav", dir / "out.wav", dir / "out.wav"})) << strandleError();
    EXPECT_EQ(readFile(dir / "out.wav"), joinedFile(concat({added, before, before})));
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"add.wav", "out.wav"})) << "temporary file left behind";
}

#ifndef _WIN32 // the descriptors named by /dev/fd and /proc/self/fd, in a forked child
// The library never writes into a descriptor of its caller's: a name that
// leads to one, however spelt, is opened as a path. A file behind standard
// output is replaced like any other, while the caller's descriptor keeps the
// old file untouched.
TEST_F(Join, DescriptorNamesAreOpenedAsPaths)
{
    const Bytes a = samples(500, 1), b = samples(302, 2);
    writeFile(dir / "a.wav", canonicalWav(a));
    writeFile(dir / "b.wav", canonicalWav(b));
    std::filesystem::create_symlink("/dev/stdout", dir / "stdout-link");
    // Different spellings of one descriptor: a doubled slash, a dot in the path, a symbolic link
    // and the proc folders. A check that compared only the text of the name would miss some of
    // them.
    const std::string names[] = {"/dev/stdout", "//dev/stdout", "/dev/./fd/1", dir / "stdout-link", "/dev/fd/1",
        "/proc/self/fd/1", "/proc/thread-self/fd/1"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Written anew in each round, because the join before it replaced the log with a WAV file.
        writeText(dir / "log", "precious\n");
        EXPECT_EQ(runInChild([&]() -> std::string {
            // In append mode, anything written through the descriptor would add to the old file's
            // size, which is checked below.
            const int fd = ::open((dir / "log").c_str(), O_WRONLY | O_APPEND);
            if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
                return "cannot redirect standard output";
            ::close(fd);
            if (!strandle(name, {dir / "a.wav", dir / "b.wav"}))
                return "join failed: " + strandleError();
            struct stat held;
            // The descriptor still refers to the old file after its name has passed to the new
            // one. Its size must stay at the 9 bytes of "precious" and the newline.
            return ::fstat(STDOUT_FILENO, &held) == 0 && held.st_size == 9 ? "" : "written into standard output";
        }),
            "");
        // The name, unlike the descriptor, must now lead to the joined file.
        EXPECT_EQ(readFile(dir / "log"), joinedFile(concat({a, b})));
        EXPECT_EQ(dir.entries(), (std::vector<std::string> {"a.wav", "b.wav", "log", "stdout-link"}));
    }
}

// What a name cannot reopen as a file is refused, and nothing is written: a
// socket (standard output, or the window's own display connection), and a
// file that has no path any more.
TEST_F(Join, SocketsAndPathlessFilesBehindDescriptorNamesAreRefused)
{
    writeFile(dir / "in.wav", canonicalWav(samples(100)));
    const std::string socketReason = ": cannot write: it is a socket, not a file";
    const std::string pathlessReason
        = ": cannot write: the file it names has no path of its own (deleted, or in memory only)";
    EXPECT_EQ(runInChild([&]() -> std::string {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0 || ::dup2(ends[0], STDOUT_FILENO) < 0)
            return "cannot make standard output a socket";
        // The file is unlinked while open, so the descriptor stays usable but no path leads to it.
        const int deleted = ::open((dir / "gone.wav").c_str(), O_WRONLY | O_CREAT, 0644);
        if (deleted < 0 || ::write(deleted, "precious", 8) != 8 || ::unlink((dir / "gone.wav").c_str()) != 0)
            return "cannot make a deleted file";
        const std::string socketFd = std::to_string(ends[0]), deletedFd = std::to_string(deleted);
        const std::pair<std::string, std::string> cases[] = {
            {"/dev/stdout", socketReason},
            {"/proc/self/fd/" + socketFd, socketReason},
            {"/dev/fd/" + socketFd, socketReason},
            {"/proc/self/fd/" + deletedFd, pathlessReason},
        };
        std::string problems;
        // Problems are gathered instead of returned at once, so one child reports on every name.
        // Each message must begin with the name as the caller spelt it.
        for (const auto& [name, reason] : cases) {
            if (strandle(name, {dir / "in.wav"}))
                problems += name + " joined; ";
            else if (strandleError() != name + reason)
                problems += "message \"" + strandleError() + "\"; ";
        }
        char byte;
        // With the other end still open, an empty socket gives EAGAIN to a read that does not
        // wait. A returned byte would mean that the join had written to it.
        if (::recv(ends[1], &byte, 1, MSG_DONTWAIT) != -1 || errno != EAGAIN)
            problems += "written into the socket; ";
        struct stat status;
        if (::fstat(deleted, &status) != 0 || status.st_size != 8)
            problems += "written into the deleted file; ";
        return problems;
    }),
        "");
    // Linux shows such a descriptor's target as the old path with " (deleted)" added; taking that
    // text for a path would create a stray file here.
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"in.wav"}) << "a file was made for the deleted one";
}
#endif

TEST_F(Join, RepeatedSilenceFileAppearsAtEachPlace)
{
    const Bytes one = samples(100, 1), two = samples(200, 2), three = samples(300, 3), silence(4410, 0);
    writeFile(dir / "1.wav", canonicalWav(one));
    writeFile(dir / "2.wav", canonicalWav(two));
    writeFile(dir / "3.wav", canonicalWav(three));
    writeFile(dir / "mute.wav", canonicalWav(silence));
    const std::string mute = dir / "mute.wav";
    // One path is listed twice, and both places must be filled: the samples come to 100 + 4410 +
    // 200 + 4410 + 300 = 9420 bytes.
    ASSERT_TRUE(strandle(dir / "out.wav", {dir / "1.wav", mute, dir / "2.wav", mute, dir / "3.wav"}))
        << strandleError();
    EXPECT_EQ(readFile(dir / "out.wav"), joinedFile(concat({one, silence, two, silence, three})));
}

TEST_F(Join, WritesThroughOutputSymlink)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege there");
    const Bytes data = samples(78);
    writeFile(dir / "in.wav", canonicalWav(data));
    std::filesystem::create_directory(dir / "real");
    writeFile(dir / "real/target.wav", canonicalWav(samples(5)));
    // A relative target is resolved from the folder that holds the link, not from the current
    // folder.
    std::filesystem::create_symlink("real/target.wav", dir / "link.wav");
    ASSERT_TRUE(strandle(dir / "link.wav", {dir / "in.wav"})) << strandleError();
    // Replacing the name itself would turn the link into a regular file and leave the old target
    // unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.wav"));
    EXPECT_EQ(readFile(dir / "real/target.wav"), joinedFile(data));
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"in.wav", "link.wav", "real"}));
}

TEST_F(Join, DanglingSymlinkCreatesItsTarget)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege there");
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    // The target does not exist yet, so the join has to create it where the link points and keep
    // the link.
    std::filesystem::create_symlink(dir / "made.wav", dir / "link.wav");
    ASSERT_TRUE(strandle(dir / "link.wav", {dir / "in.wav"})) << strandleError();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.wav"));
    EXPECT_EQ(readFile(dir / "made.wav"), joinedFile(samples(10)));
}

#ifndef _WIN32 // POSIX permission bits and the umask
TEST_F(Join, KeepsExistingPermissionsAndGivesNewFilesUmaskMode)
{
    writeFile(dir / "in.wav", canonicalWav(samples(10)));
    writeFile(dir / "kept.wav", {});
    ::chmod((dir / "kept.wav").c_str(), 0640);
    // The umask belongs to the whole process. It is put back before any assertion, since a failed
    // ASSERT leaves the test at once and later tests would inherit the mask.
    const mode_t oldMask = ::umask(027);
    const bool replaced = strandle(dir / "kept.wav", {dir / "in.wav"});
    const bool created = strandle(dir / "new.wav", {dir / "in.wav"});
    ::umask(oldMask);
    ASSERT_TRUE(replaced && created) << strandleError();
    struct stat kept, made;
    ASSERT_EQ(::stat((dir / "kept.wav").c_str(), &kept), 0);
    ASSERT_EQ(::stat((dir / "new.wav").c_str(), &made), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0640u);
    EXPECT_EQ(made.st_mode & 07777, 0640u); // 0666 less the umask 027
}
#endif

TEST_F(Join, RelativePathsFollowTheCurrentFolder)
{
    writeFile(dir / "in.wav", canonicalWav(samples(20)));
    const auto previous = std::filesystem::current_path();
    // The current folder is also shared by the whole process, so the result is held in a variable
    // and the old folder restored before anything is asserted.
    std::filesystem::current_path(dir.path());
    const bool joined = strandle("out.wav", {"in.wav", "./in.wav"});
    std::filesystem::current_path(previous);
    ASSERT_TRUE(joined) << strandleError();
    EXPECT_EQ(readFile(dir / "out.wav"), joinedFile(concat({samples(20), samples(20)})));
}

TEST_F(Join, ErrorIsClearedBySuccessAndKeptPerThread)
{
    writeFile(dir / "in.wav", canonicalWav(samples(20)));
    ASSERT_FALSE(strandle(dir / "out.wav", {dir / "missing.wav"}));
    // The starting value differs from an empty message, so an empty result shows that the other
    // thread really read its own.
    std::string otherThreadError = "unset";
    std::thread([&] { otherThreadError = strandleError(); }).join();
    EXPECT_EQ(otherThreadError, "");
    // The other thread's reading must not have cleared this thread's message; only the successful
    // join below does.
    EXPECT_NE(strandleError(), "");
    ASSERT_TRUE(strandle(dir / "out.wav", {dir / "in.wav"}));
    EXPECT_EQ(strandleError(), "");
}

TEST_F(Join, ReadsInputArrayOnlyUpToCount)
{
    writeFile(dir / "in.wav", canonicalWav(samples(20)));
    const std::string in = dir / "in.wav", out = dir / "out.wav";
    // The null lies just past the count of 1. Had the join looked at it, the call would be refused
    // as having a null path.
    const char* paths[] = {in.c_str(), nullptr};
    ASSERT_TRUE(Strandle(out.c_str(), paths, 1)) << strandleError();
    EXPECT_EQ(readFile(out), joinedFile(samples(20)));
}

} // namespace
