#include "listfile/list_file.h"
#include "support/file_error.h"
#include "temp_dir.h"
#include "child_process.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;
using testfiles::readText;
using testfiles::writeText;

const std::string kOldContent = "; Chainaroo for Win Generated\r\nold.wav\r\n";
const Paths kNewPaths = {"new.wav", "sub/other.WAV"};

// The message of the FileError that `action` throws, or a note that it threw none.
template <typename Action>
std::string failureOf(Action action)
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

TEST_F(ListFileTest, ReadFailuresNameTheFileAndTheReason)
{
    EXPECT_EQ(failureOf([&] { listfile::read(dir / "missing.txt"); }),
              dir / "missing.txt: cannot open: No such file or directory");
    EXPECT_EQ(failureOf([&] { listfile::read(dir.path().string()); }),
              dir.path().string() + ": cannot read: Is a directory");
}

TEST_F(ListFileTest, ReadsTheAcceptedPathsInFileOrder)
{
    writeText(dir / "a.txt", "; Chainaroo for Win Generated\r\nz.wav\r\nnotes.txt\nA.WAV");
    EXPECT_EQ(listfile::read(dir / "a.txt"), (Paths{"z.wav", "A.WAV"}));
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
    ::chmod((dir / "list.txt").c_str(), 0640);
    listfile::write(dir / "list.txt", kNewPaths);

    EXPECT_EQ(listfile::read(dir / "list.txt"), kNewPaths);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "list.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"list.txt"})
        << "no temporary file is left behind";
}

TEST_F(ListFileTest, WritesThroughASymbolicLink)
{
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
        {"/dev/full", "/dev/full: cannot write: No space left on device"},
        {dir / "no/such/list.txt", dir / "no/such/list.txt: cannot create: No such file or directory"},
        {dir / "folder", dir / "folder: cannot write: Is a directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf([&] { listfile::write(c.path, kNewPaths); }), c.message);
}

// Runs as an ordinary user: root could write the file whatever its mode.
TEST_F(ListFileTest, ReadOnlyFileStaysUnchanged)
{
    ::chmod(dir.path().c_str(), 0777); // the folder would allow a replacing rename
    writeText(dir / "list.txt", kOldContent);
    ::chmod((dir / "list.txt").c_str(), 0444);

    EXPECT_EQ(fixtures::runUnprivileged([&] {
        return failureOf([&] { listfile::write(dir / "list.txt", kNewPaths); });
    }), dir / "list.txt: cannot write: Permission denied");
    EXPECT_EQ(readText(dir / "list.txt"), kOldContent);
}

TEST_F(ListFileTest, WritableFileInReadOnlyFolderIsWrittenInPlace)
{
    ::chmod(dir.path().c_str(), 0755); // no temporary file can be made beside it
    writeText(dir / "list.txt", kOldContent);
    ::chmod((dir / "list.txt").c_str(), 0666);

    EXPECT_EQ(fixtures::runUnprivileged([&] {
        return failureOf([&] { listfile::write(dir / "list.txt", kNewPaths); });
    }), "<no error>");
    EXPECT_EQ(listfile::read(dir / "list.txt"), kNewPaths);
}

} // namespace
