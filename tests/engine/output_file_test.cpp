// The output writer shared by the engine and the list files: which way each
// kind of output is written, and what stays when a write is abandoned or the
// writer is killed.
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"

#include "support/file_error.h"
#include "support/output_file.h"
#include "support/write_target.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>

using namespace fixtures;
using support::NewFile;
using support::OutputFile;

namespace {

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!'};

void writeNew(OutputFile& file)
{
    file.reserve(kNew.size());
    file.write(kNew.data(), kNew.size());
}

#ifndef _WIN32 // POSIX permission bits
mode_t modeOf(const std::string& path)
{
    struct stat status { };
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}
#endif

// Both ways of making the new file: unnamed, and the fallback with a
// temporary name for file systems that refuse unnamed files.
class ReplacingOutput : public testing::TestWithParam<NewFile::Naming> {
protected:
    TempDir dir;
};

#ifndef _WIN32 // POSIX permission bits and hard links; the Windows replace has tests of its own
TEST_P(ReplacingOutput, CommitReplacesContentKeepsPermissionsAndSparesHardLinks)
{
    writeFile(dir / "list.txt", kOld);
    ::chmod((dir / "list.txt").c_str(), 0604);
    ::link((dir / "list.txt").c_str(), (dir / "old-link.txt").c_str());
    {
        OutputFile file(dir / "list.txt", GetParam());
        EXPECT_EQ(file.way(), OutputFile::Way::Replace);
        writeNew(file);
        EXPECT_EQ(readFile(dir / "list.txt"), kOld) << "replaced before commit";
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "list.txt"), kNew);
    EXPECT_EQ(readFile(dir / "old-link.txt"), kOld);
    EXPECT_EQ(modeOf(dir / "list.txt"), 0604u);
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"list.txt", "old-link.txt"}));
}
#endif

TEST_P(ReplacingOutput, AbandonedFileLeavesTargetAndNoTemporary)
{
    if (GetParam() == NewFile::Naming::Unnamed)
        SKIP_ON_WINDOWS("Windows has no unnamed files: the new file always has a name");
    writeFile(dir / "list.txt", kOld);
    {
        OutputFile file(dir / "list.txt", GetParam());
        writeNew(file);
        const auto whileWriting = dir.entries();
        if (GetParam() == NewFile::Naming::Unnamed)
            EXPECT_EQ(whileWriting, std::vector<std::string> {"list.txt"}) << "the new file has a name";
        else
            EXPECT_EQ(whileWriting.size(), 2u) << "the fallback names its file";
    }
    EXPECT_EQ(readFile(dir / "list.txt"), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"list.txt"});
}

#ifndef _WIN32 // POSIX permission bits and the umask
TEST_P(ReplacingOutput, NewFileGetsDefaultModeLessUmask)
{
    const mode_t previous = ::umask(022);
    {
        OutputFile file(dir / "new.txt", GetParam());
        writeNew(file);
        file.commit();
    }
    ::umask(previous);
    EXPECT_EQ(modeOf(dir / "new.txt"), 0644u);
    EXPECT_EQ(readFile(dir / "new.txt"), kNew);
}
#endif

INSTANTIATE_TEST_SUITE_P(Naming, ReplacingOutput,
    testing::Values(NewFile::Naming::Unnamed, NewFile::Naming::TemporaryName),
    [](const auto& info) { return info.param == NewFile::Naming::Unnamed ? "unnamed" : "temporary_name"; });

class OutputFileTest : public testing::Test {
protected:
    TempDir dir;
};

#ifndef _WIN32 // a forked writer killed by a signal
TEST_F(OutputFileTest, KilledWriterLeavesNothingBehind)
{
    writeFile(dir / "out.wav", kOld);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Half the new content written, then wait to be killed.
        OutputFile file(dir / "out.wav");
        file.reserve(1 << 20);
        const Bytes half(1 << 19, 'h');
        file.write(half.data(), half.size());
        (void)!::write(ready[1], "w", 1);
        ::pause();
        ::_exit(1);
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the writer did not get half way";
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readFile(dir / "out.wav"), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"out.wav"});
}
#endif

TEST_F(OutputFileTest, FollowsLinkChainToItsTarget)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege there");
    writeFile(dir / "real.txt", kOld);
    std::filesystem::create_symlink("real.txt", dir / "hop1");
    std::filesystem::create_symlink(dir / "hop1", dir / "hop2");
    EXPECT_EQ(support::resolveWriteTarget(dir / "hop2", "hop2"), dir / "real.txt");
    OutputFile file(dir / "hop2");
    writeNew(file);
    file.commit();
    EXPECT_EQ(readFile(dir / "real.txt"), kNew);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "hop2"));
}

TEST_F(OutputFileTest, RefusesLinkLoopAndDirectoryWithTheirReasons)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege there");
    std::filesystem::create_symlink("b", dir / "a");
    std::filesystem::create_symlink("a", dir / "b");
    std::filesystem::create_directory(dir / "folder");
    const std::pair<std::string, std::string> cases[] = {
        {"a", "a: cannot follow link: Too many levels of symbolic links"},
        {"folder", "folder: cannot write: Is a directory"},
    };
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const auto& [name, message] : cases) {
        try {
            OutputFile file(name);
            ADD_FAILURE() << name << " accepted";
        } catch (const support::FileError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
    std::filesystem::current_path(previous);
}

#ifndef _WIN32 // Linux devices and the descriptors named by /dev/fd and /proc/self/fd
constexpr auto kWrittenThrough = OutputFile::Descriptors::WrittenThrough;

// Held descriptors are written through only when the caller asks for it.
OutputFile writtenThrough(const std::string& name)
{
    return OutputFile(name, NewFile::Naming::Unnamed, kWrittenThrough);
}

TEST_F(OutputFileTest, DevicesPipesAndHeldDescriptorsAreStreams)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const std::string names[] = {"/dev/null", "/dev/stdout", "/dev/fd/" + std::to_string(pipeFds[1]),
        "/proc/self/fd/" + std::to_string(pipeFds[1])};
    for (const std::string& name : names) {
        for (const auto descriptors : {OutputFile::Descriptors::Reopened, kWrittenThrough}) {
            OutputFile file(name, NewFile::Naming::Unnamed, descriptors);
            EXPECT_EQ(file.way(), OutputFile::Way::Stream) << name;
        }
    }
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST_F(OutputFileTest, HeldDescriptorIsWrittenAtItsPositionAndNotReplaced)
{
    writeFile(dir / "log.txt", {'E', 'A', 'R', 'L', 'Y', '\n'});
    const int fd = ::open((dir / "log.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    struct stat before;
    ASSERT_EQ(::fstat(fd, &before), 0);
    {
        OutputFile file = writtenThrough("/dev/fd/" + std::to_string(fd));
        EXPECT_EQ(file.fileWrittenInPlace(), support::identityOf(before));
        writeNew(file);
        file.commit();
    }
    ASSERT_EQ(::write(fd, "late\n", 5), 5);
    ::close(fd);
    EXPECT_EQ(readFile(dir / "log.txt"),
        (Bytes {'E', 'A', 'R', 'L', 'Y', '\n', 'n', 'e', 'w', '!', 'l', 'a', 't', 'e', '\n'}));
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"log.txt"});
}

TEST_F(OutputFileTest, ClosedOrReadOnlyDescriptorIsRefused)
{
    const int readOnly = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(readOnly, 0);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/fd/" + std::to_string(readOnly), "cannot write: Bad file descriptor"},
        {"/proc/self/fd/999999", "cannot write: Bad file descriptor"},
    };
    for (const auto& [name, reason] : cases) {
        try {
            OutputFile file = writtenThrough(name);
            ADD_FAILURE() << name << " accepted";
        } catch (const support::FileError& error) {
            EXPECT_EQ(std::string(error.what()), name + ": " + reason);
        }
    }
    ::close(readOnly);
}

#endif

} // namespace
