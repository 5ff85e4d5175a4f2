#include "listfile/list_file.h"

#include <gtest/gtest.h>

#include "support/file_error.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Paths = std::vector<std::string>;
using fixtures::readText;
using fixtures::writeText;
using listfile::ListSource;

const std::string kOldContent = "; Chainaroo for Win Generated\r\nold.wav\r\n";
const Paths kNewPaths = {"new.wav", "sub/other.WAV"};

// The message of the FileError that `action` throws, or a note that it threw none.
template <typename Action> std::string failureOf(Action action)
{
    try {
        action();
    } catch (const support::FileError& error) {
        return error.what();
    }
    return "<no error>";
}

class ListFileTest : public testing::Test {
protected:
    fixtures::TempDir dir;
};

#ifndef _WIN32 // devices, pipes and named pipes, memory limits: read in forked children
// Runs `check` in a child that an alarm ends, so a read that waits for ever
// fails the test instead of hanging it.
std::string guarded(const std::function<std::string()>& check)
{
    return fixtures::runInChild([&] {
        ::alarm(10);
        return check();
    });
}

// The paths read from `path`, joined by spaces, or the failure's message.
// `alongside` runs in a thread meanwhile (a writer at the other end of a pipe).
std::string readOutcome(
    const std::string& path, ListSource source, const std::function<void()>& alongside = [] {})
{
    std::thread other(alongside);
    std::string outcome;
    try {
        for (const std::string& read : listfile::read(path, source))
            outcome += (outcome.empty() ? "" : " ") + read;
    } catch (const support::FileError& error) {
        outcome = error.what();
    }
    other.join();
    return outcome;
}

// Writes `bytes` to the pipe end `fd` and closes it.
void writeAndClose(int fd, std::string_view bytes)
{
    (void)!::write(fd, bytes.data(), bytes.size());
    ::close(fd);
}

// Devices and folders are refused before a byte is read (/dev/zero would
// never end); a caller that cannot wait takes regular files only.
TEST_F(ListFileTest, ReadsOnlyTheKindsItIsAskedFor)
{
    writeText(dir / "a.lst", "a.wav\r\n");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string mustBe = ": a list file must be a regular file or a pipe";
    const struct {
        std::string path;
        ListSource source;
        std::string outcome;
    } cases[] = {
        {dir / "a.lst", ListSource::RegularFileOrPipe, "a.wav"},
        {dir / "a.lst", ListSource::RegularFileOnly, "a.wav"},
        {"/dev/zero", ListSource::RegularFileOrPipe, "/dev/zero: cannot read a character device" + mustBe},
        {"/dev/urandom", ListSource::RegularFileOnly,
            "/dev/urandom: cannot read a character device: a list file must be a regular file"},
        {dir.path().string(), ListSource::RegularFileOrPipe, dir.path().string() + ": cannot read a folder" + mustBe},
        {dir / "fifo", ListSource::RegularFileOnly,
            dir / "fifo: cannot read a pipe: a list file must be a regular file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guarded([&] { return readOutcome(c.path, c.source); }), c.outcome) << c.path;
}

TEST_F(ListFileTest, ReadsAPipeUntilItsWritersCloseIt)
{
    // More than a pipe holds, so reading and writing must take turns.
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "sample.wav\r\n";
    const std::string outcome = guarded([&] {
        int ends[2];
        if (::pipe(ends) != 0)
            return std::string("cannot make a pipe");
        // Read as the shell's <(command) hands it over: by its /dev/fd name.
        return readOutcome("/dev/fd/" + std::to_string(ends[0]), ListSource::RegularFileOrPipe,
            [&] { writeAndClose(ends[1], lines); });
    });
    EXPECT_EQ(outcome.size(), 20000 * std::string_view("sample.wav ").size() - 1);
    EXPECT_TRUE(outcome.starts_with("sample.wav sample.wav")) << outcome.substr(0, 100);
}

// The reader may open the named pipe before its writer does; it waits for
// the writer instead of taking the empty pipe for an empty file.
TEST_F(ListFileTest, ReadsANamedPipeOnceItsWriterComes)
{
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(guarded([&] {
        return readOutcome(dir / "fifo", ListSource::RegularFileOrPipe, [&] {
            ::usleep(100 * 1000); // let the reader open first
            writeAndClose(::open((dir / "fifo").c_str(), O_WRONLY), "a.wav\nb.wav\n");
        });
    }),
        "a.wav b.wav");
}

// Memory grows with the accepted paths only: 64 MiB of empty lines are read
// by a process that may map 256 MiB in all.
TEST_F(ListFileTest, ManyEmptyLinesAreReadInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any memory limit allows";
#endif
    {
        std::ofstream file(dir / "empty-lines.lst", std::ios::binary);
        const std::string newlines(1 << 20, '\n');
        for (int mib = 0; mib < 64; ++mib)
            file << newlines;
        file << "last.wav\n";
    }
    EXPECT_EQ(fixtures::runInChild([&]() -> std::string {
        const rlimit limit {256u << 20, 256u << 20};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return "cannot limit memory";
        try {
            return listfile::read(dir / "empty-lines.lst") == Paths {"last.wav"} ? "" : "wrong paths";
        } catch (const std::bad_alloc&) {
            return "out of memory";
        }
    }),
        "");
}
#endif

TEST_F(ListFileTest, ReadFailuresNameTheFileAndTheReason)
{
    EXPECT_EQ(failureOf([&] { listfile::read(dir / "missing.txt"); }),
        dir / "missing.txt: cannot open: No such file or directory");
}

TEST_F(ListFileTest, ReadsTheAcceptedPathsInFileOrder)
{
    writeText(dir / "a.txt", "; Chainaroo for Win Generated\r\nz.wav\r\nnotes.txt\nA.WAV");
    EXPECT_EQ(listfile::read(dir / "a.txt"), (Paths {"z.wav", "A.WAV"}));
}

TEST_F(ListFileTest, WritesExactBytesAndReadsThemBack)
{
    // Code page 932 text ("サンプル" and "音") and bytes that are not UTF-8.
    const Paths paths = {"C:\\\x83\x54\x83\x93\x83\x76\x83\x8B\\1.wav", "\x89\xB9.WAV", "\xFF\xFE\x80.wav"};
    listfile::write(dir / "list.txt", paths);
    EXPECT_EQ(readText(dir / "list.txt"),
        "; Chainaroo for Win Generated\r\n"
        "C:\\\x83\x54\x83\x93\x83\x76\x83\x8B\\1.wav\r\n\x89\xB9.WAV\r\n\xFF\xFE\x80.wav\r\n");
    EXPECT_EQ(listfile::read(dir / "list.txt"), paths);
}

TEST_F(ListFileTest, ReplacesALongerFileAndKeepsItsPermissions)
{
    writeText(dir / "list.txt", kOldContent + std::string(10000, 'x'));
#ifndef _WIN32 // POSIX permission bits
    ::chmod((dir / "list.txt").c_str(), 0640);
#endif
    listfile::write(dir / "list.txt", kNewPaths);

    EXPECT_EQ(listfile::read(dir / "list.txt"), kNewPaths);
#ifndef _WIN32
    struct stat info { };
    ASSERT_EQ(::stat((dir / "list.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
#endif
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"list.txt"}) << "no temporary file is left behind";
}

TEST_F(ListFileTest, WritesThroughASymbolicLink)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege there");
    writeText(dir / "target.txt", kOldContent);
    std::filesystem::create_symlink("target.txt", dir / "link.txt");
    listfile::write(dir / "link.txt", kNewPaths);

    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(listfile::read(dir / "target.txt"), kNewPaths);
}

TEST_F(ListFileTest, WriteFailuresNameTheFileAndTheReason)
{
    std::filesystem::create_directory(dir / "folder");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
#ifndef _WIN32 // a Linux device
        {"/dev/full", "/dev/full: cannot write: No space left on device"},
#endif
        {dir / "no/such/list.txt", dir / "no/such/list.txt: cannot create: No such file or directory"},
        {dir / "folder", dir / "folder: cannot write: Is a directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf([&] { listfile::write(c.path, kNewPaths); }), c.message);
}

#ifdef _WIN32
// The read-only attribute binds every user: the file keeps its bytes, with
// the words Linux gives, and no file is left beside it.
TEST_F(ListFileTest, ReadOnlyAttributeKeepsTheFileUnchanged)
{
    writeText(dir / "list.txt", kOldContent);
    std::filesystem::permissions(dir / "list.txt", std::filesystem::perms::all, std::filesystem::perm_options::remove);

    EXPECT_EQ(failureOf([&] { listfile::write(dir / "list.txt", kNewPaths); }),
        dir / "list.txt: cannot write: Permission denied");
    EXPECT_EQ(readText(dir / "list.txt"), kOldContent);
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"list.txt"});
}
#endif

#ifndef _WIN32 // POSIX permission bits, as an ordinary user in a forked child
// Runs as an ordinary user: root could write the file whatever its mode.
TEST_F(ListFileTest, ReadOnlyFileStaysUnchanged)
{
    ::chmod(dir.path().c_str(), 0777); // the folder would allow a replacing rename
    writeText(dir / "list.txt", kOldContent);
    ::chmod((dir / "list.txt").c_str(), 0444);

    EXPECT_EQ(
        fixtures::runUnprivileged([&] { return failureOf([&] { listfile::write(dir / "list.txt", kNewPaths); }); }),
        dir / "list.txt: cannot write: Permission denied");
    EXPECT_EQ(readText(dir / "list.txt"), kOldContent);
}

TEST_F(ListFileTest, WritableFileInReadOnlyFolderIsWrittenInPlace)
{
    ::chmod(dir.path().c_str(), 0755); // no temporary file can be made beside it
    writeText(dir / "list.txt", kOldContent);
    ::chmod((dir / "list.txt").c_str(), 0666);

    EXPECT_EQ(
        fixtures::runUnprivileged([&] { return failureOf([&] { listfile::write(dir / "list.txt", kNewPaths); }); }),
        "<no error>");
    EXPECT_EQ(listfile::read(dir / "list.txt"), kNewPaths);
}

#endif

} // namespace
