// The output writer shared by the engine and the list files: which way each
// kind of output is written, and what stays when a write is abandoned or the
// writer is killed.
#include "support/output_file.h"

#include <gtest/gtest.h>

#include "support/file_error.h"
#include "support/write_target.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#endif

#include <filesystem>
#include <optional>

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

// A path of `length` bytes inside `dir`, its folders made, whose last
// component is `leafLength` bytes long.
std::string longPath(const TempDir& dir, std::size_t length, std::size_t leafLength)
{
    std::string path = dir.path().string();
    const std::size_t folderLength = length - leafLength - 1;
    while (path.size() < folderLength) {
        // Folder names of 200 bytes at most; the last two share what is left.
        const std::size_t left = folderLength - path.size() - 1;
        path += "/" + std::string(left > 400 ? 200 : left > 200 ? left / 2 : left, 'd');
        std::filesystem::create_directory(path);
    }
    return path + "/" + std::string(leafLength, 'x');
}

// The bytes of a POSIX ACL as the system.posix_acl_access attribute holds
// them: the owner and user 1000 may read and write, the group and others read.
Bytes namedUserAcl()
{
    Bytes acl = {2, 0, 0, 0}; // the format's version
    const struct {
        unsigned tag, permissions, id;
    } entries[]
        = {{0x01, 6, 0xFFFFFFFF}, {0x02, 6, 1000}, {0x04, 4, 0xFFFFFFFF}, {0x10, 6, 0xFFFFFFFF}, {0x20, 4, 0xFFFFFFFF}};
    for (const auto& entry : entries) {
        const Bytes bytes = {static_cast<unsigned char>(entry.tag), static_cast<unsigned char>(entry.tag >> 8),
            static_cast<unsigned char>(entry.permissions), 0, static_cast<unsigned char>(entry.id),
            static_cast<unsigned char>(entry.id >> 8), static_cast<unsigned char>(entry.id >> 16),
            static_cast<unsigned char>(entry.id >> 24)};
        acl.insert(acl.end(), bytes.begin(), bytes.end());
    }
    return acl;
}

// The value of an extended attribute, or nothing when the file has none.
std::optional<Bytes> attributeOf(const std::string& path, const char* name)
{
    Bytes value(4096);
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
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

#ifndef _WIN32 // POSIX ACLs and extended attributes; ReplaceFileA keeps them on Windows
// As editors that write by rename do: a named user's entry in the ACL and
// the file's own attributes pass to the new file, and the mode stays.
TEST_P(ReplacingOutput, KeepsAclAndExtendedAttributes)
{
    writeFile(dir / "out.wav", kOld);
    ::chmod((dir / "out.wav").c_str(), 0644);
    const Bytes acl = namedUserAcl(), note = {'k', 'e', 'e', 'p'};
    if (::setxattr((dir / "out.wav").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0
        || ::setxattr((dir / "out.wav").c_str(), "user.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system holds no ACLs or user attributes";
    const mode_t mode = modeOf(dir / "out.wav"); // the group bits are the ACL's mask
    {
        OutputFile file(dir / "out.wav", GetParam());
        writeNew(file);
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "out.wav"), kNew);
    EXPECT_EQ(attributeOf(dir / "out.wav", "system.posix_acl_access"), acl);
    EXPECT_EQ(attributeOf(dir / "out.wav", "user.note"), note);
    EXPECT_EQ(modeOf(dir / "out.wav"), mode);
}

// A default ACL given to the folder after the old file was made would give
// the new file entries the old one lacks: the replace grants no more.
TEST_P(ReplacingOutput, FolderDefaultAclGrantsNoMoreThanTheOldFile)
{
    writeFile(dir / "out.wav", kOld);
    ::chmod((dir / "out.wav").c_str(), 0644);
    const Bytes acl = namedUserAcl();
    if (::setxattr(dir.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system holds no ACLs";
    {
        OutputFile file(dir / "out.wav", GetParam());
        writeNew(file);
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "out.wav"), kNew);
    EXPECT_EQ(attributeOf(dir / "out.wav", "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(modeOf(dir / "out.wav"), 0644u);
}
#endif

#ifndef _WIN32 // the limits of POSIX names
// Within a few bytes of PATH_MAX the output is made and replaced: the new
// file's temporary name must fit too.
TEST_P(ReplacingOutput, PathNearTheLimitIsCreatedThenReplaced)
{
    const std::string path = longPath(dir, PATH_MAX - 8, 100);
    for (const Bytes& content : {kOld, kNew}) {
        OutputFile file(path, GetParam());
        file.reserve(content.size());
        file.write(content.data(), content.size());
        file.commit();
        EXPECT_EQ(readFile(path), content);
    }
    EXPECT_EQ(TempDir::entriesOf(std::filesystem::path(path).parent_path()),
        std::vector<std::string> {std::string(100, 'x')});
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
// Starts a writer of `path` in a child, lets it write half of its new
// content, then sends it `signal`; returns how the child ended.
int statusOfWriterKilledBy(const std::string& path, NewFile::Naming naming, int signal)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        OutputFile file(path, naming);
        file.reserve(1 << 20);
        const Bytes half(1 << 19, 'h');
        file.write(half.data(), half.size());
        (void)!::write(ready[1], "w", 1);
        ::pause();
        ::_exit(1);
    }
    ::close(ready[1]);
    char written = 0;
    const bool halfWay = ::read(ready[0], &written, 1) == 1;
    ::close(ready[0]);
    ::kill(child, halfWay ? signal : SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return halfWay ? status : -1;
}

TEST_F(OutputFileTest, KilledWriterLeavesNothingBehind)
{
    writeFile(dir / "out.wav", kOld);
    const int status = statusOfWriterKilledBy(dir / "out.wav", NewFile::Naming::Unnamed, SIGKILL);
    ASSERT_NE(status, -1) << "the writer did not get half way";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readFile(dir / "out.wav"), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string> {"out.wav"});
}

// Where the file system refuses unnamed files, the new file has a hidden
// name until it is complete: the signals that end a process by default
// remove that name first, and the process still ends by the signal.
TEST_F(OutputFileTest, FatalSignalRemovesTheTemporaryNameAndStillEndsTheProcess)
{
    writeFile(dir / "out.wav", kOld);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int status = statusOfWriterKilledBy(dir / "out.wav", NewFile::Naming::TemporaryName, signal);
        ASSERT_NE(status, -1) << "the writer did not get half way";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        EXPECT_EQ(readFile(dir / "out.wav"), kOld) << strsignal(signal);
        EXPECT_EQ(dir.entries(), std::vector<std::string> {"out.wav"}) << strsignal(signal);
    }
}

// The engine is also linked into the window program: a handler the program
// set is left alone, and the default action comes back after the write.
TEST_F(OutputFileTest, CatchesOnlyDefaultSignalsAndOnlyWhileWriting)
{
    EXPECT_EQ(runInChild([&]() -> std::string {
        struct sigaction own { };
        own.sa_handler = [](int) {};
        ::sigaction(SIGINT, &own, nullptr);
        const auto handlerOf = [](int signal) {
            struct sigaction current { };
            ::sigaction(signal, nullptr, &current);
            return current.sa_handler;
        };
        {
            OutputFile file(dir / "out.wav", NewFile::Naming::TemporaryName);
            writeNew(file);
            if (handlerOf(SIGTERM) == SIG_DFL)
                return "SIGTERM is not caught while the file has a temporary name";
            if (handlerOf(SIGINT) != own.sa_handler)
                return "the program's own SIGINT handler was replaced";
            file.commit();
        }
        if (handlerOf(SIGTERM) != SIG_DFL || handlerOf(SIGHUP) != SIG_DFL)
            return "the default action did not come back";
        return handlerOf(SIGINT) == own.sa_handler ? "" : "the program's own SIGINT handler was lost";
    }),
        "");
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

#ifndef _WIN32 // the limits of POSIX names
// A name the file system cannot hold is refused when the output is opened,
// before any byte is written, as a file that cannot be created.
TEST_F(OutputFileTest, NamesTooLongAreRefusedBeforeWriting)
{
    const std::string names[] = {dir / std::string(NAME_MAX + 1, 'x'), longPath(dir, PATH_MAX + 10, 100)};
    for (const std::string& name : names) {
        try {
            OutputFile file(name);
            ADD_FAILURE() << name.size() << " bytes accepted";
        } catch (const support::FileError& error) {
            EXPECT_EQ(std::string(error.what()), name + ": cannot create: File name too long");
        }
    }
}
#endif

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

#ifndef _WIN32 // a FAT file system mounted through FUSE
// The first of `candidates` that exists, or "".
std::string firstExisting(std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates) {
        if (::access(candidate, X_OK) == 0)
            return candidate;
    }
    return "";
}

// A FAT file system mounted through FUSE (fusefat): it holds no permission
// bits, owners or extended attributes, and refuses to set them.
class FatOutput : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string mkfs = firstExisting({"/usr/sbin/mkfs.vfat", "/sbin/mkfs.vfat"});
        const std::string fusefat = firstExisting({"/usr/bin/fusefat", "/bin/fusefat"});
        if (mkfs.empty() || fusefat.empty())
            GTEST_SKIP() << "needs mkfs.vfat (dosfstools) and fusefat";
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "mounting through FUSE needs root and /dev/fuse";
        std::filesystem::create_directory(dir / "fat");
        if (fixtures::runProgram({mkfs, "-C", dir / "fat.img", "4096"}, dir / "log", dir / "log") != 0
            || fixtures::runProgram({fusefat, "-o", "rw+", dir / "fat.img", dir / "fat"}, dir / "log", dir / "log")
                != 0)
            GTEST_SKIP() << "cannot make or mount a FAT file system: " << readText(dir / "log");
        mounted_ = true;
    }

    void TearDown() override
    {
        if (mounted_)
            ::umount2((dir / "fat").c_str(), MNT_DETACH);
    }

    TempDir dir;
    bool mounted_ = false;
};

TEST_F(FatOutput, ReplacesAnOutputThoughPermissionsCannotBeSet)
{
    const std::string path = dir / "fat/out.wav";
    writeFile(path, kOld);
    const mode_t mode = modeOf(path);
    {
        OutputFile file(path);
        EXPECT_EQ(file.way(), OutputFile::Way::Replace);
        writeNew(file);
        file.commit();
    }
    EXPECT_EQ(readFile(path), kNew);
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(TempDir::entriesOf(dir / "fat"), std::vector<std::string> {"out.wav"});
}

// Its lookup finds no such file rather than a name too long: the folder's
// limit tells, before any byte is written.
TEST_F(FatOutput, NameLongerThanItHoldsIsRefusedBeforeWriting)
{
    const std::string path = dir / "fat/" + std::string(NAME_MAX + 1, 'x');
    try {
        OutputFile file(path);
        ADD_FAILURE() << "accepted";
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()), path + ": cannot create: File name too long");
    }
    EXPECT_EQ(TempDir::entriesOf(dir / "fat"), std::vector<std::string> {});
}

#endif

} // namespace
