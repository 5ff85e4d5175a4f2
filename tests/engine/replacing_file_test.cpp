// The replace-by-rename writer shared by the engine and the list files.
#include "temp_dir.h"
#include "testsupport/file_bytes.h"

#include "support/io.h"
#include "support/replacing_file.h"
#include "support/write_target.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace fixtures;

namespace {

// The two differ in length as well as in content, so a partly overwritten file equals neither.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!'};

// ASSERT_EQ needs a function returning void, and its failure leaves this helper but not the test
// that called it.
void writeNew(support::ReplacingFile& file)
{
    ASSERT_EQ(support::writeAll(file.fd(), kNew.data(), kNew.size()), 0);
}

// Follows links, as stat does. The mask drops the file type bits and keeps the permission, set-id
// and sticky bits.
mode_t modeOf(const std::string& path)
{
    // Zeroed first, so that a failed stat yields mode 0, which matches no mode expected here.
    struct stat status{};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class ReplacingFileTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(ReplacingFileTest, CommitReplacesContentAndKeepsPermissions)
{
    // Mode 0604 is one that a new file would not get under the usual umask of 022 (that gives
    // 0644), so it shows up at the end only if it was carried over from the old file.
    writeFile(dir / "list.txt", kOld);
    ::chmod((dir / "list.txt").c_str(), 0604);
    {
        support::ReplacingFile file(dir / "list.txt");
        writeNew(file);
        // Read by path while the writer is still open: the new bytes must not be visible under the
        // target's name yet.
        EXPECT_EQ(readFile(dir / "list.txt"), kOld) << "replaced before commit";
        file.commit();
    }
    EXPECT_EQ(readFile(dir / "list.txt"), kNew);
    EXPECT_EQ(modeOf(dir / "list.txt"), 0604u);
    // The exact listing also proves that no temporary file is left beside the target.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"list.txt"});
}

TEST_F(ReplacingFileTest, AbandonedFileLeavesTargetAndNoTemporary)
{
    writeFile(dir / "list.txt", kOld);
    {
        // The inner scope ends without commit(), so the destructor has run before the checks below
        // look at the folder.
        support::ReplacingFile file(dir / "list.txt");
        writeNew(file);
    }
    EXPECT_EQ(readFile(dir / "list.txt"), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"list.txt"});
}

TEST_F(ReplacingFileTest, NewFileGetsDefaultModeLessUmask)
{
    // The umask belongs to the whole process, so it is pinned for a predictable result and put
    // back afterwards: 0666 & ~022 = 0644.
    const mode_t previous = ::umask(022);
    {
        support::ReplacingFile file(dir / "new.txt");
        writeNew(file);
        file.commit();
    }
    ::umask(previous);
    EXPECT_EQ(modeOf(dir / "new.txt"), 0644u);
}

TEST_F(ReplacingFileTest, FollowsLinkChainToItsTarget)
{
    writeFile(dir / "real.txt", kOld);
    // One hop is relative, to be resolved against the link's own folder, and the other absolute,
    // so both kinds are followed.
    std::filesystem::create_symlink("real.txt", dir / "hop1");
    std::filesystem::create_symlink(dir / "hop1", dir / "hop2");
    EXPECT_EQ(support::resolveWriteTarget(dir / "hop2", "hop2"), dir / "real.txt");
    support::ReplacingFile file(dir / "hop2");
    writeNew(file);
    file.commit();
    EXPECT_EQ(readFile(dir / "real.txt"), kNew);
    // A rename onto hop2 itself would have put a regular file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "hop2"));
}

TEST_F(ReplacingFileTest, RefusesLinkLoopAndDirectoryWithTheirReasons)
{
    // Each link names the other, so following them never reaches a file.
    std::filesystem::create_symlink("b", dir / "a");
    std::filesystem::create_symlink("a", dir / "b");
    std::filesystem::create_directory(dir / "folder");
    const std::pair<std::string, std::string> cases[] = {
        {"a", "a: cannot follow link: Too many levels of symbolic links"},
        {"folder", "folder: cannot write: Is a directory"},
    };
    for (const auto& [name, message] : cases) {
        try {
            // The names are relative so that the expected messages need no temporary path. The
            // working directory is process-wide: Restore puts it back on leaving the try block,
            // also when the constructor throws, before the handler runs.
            const auto previous = std::filesystem::current_path();
            std::filesystem::current_path(dir.path());
            struct Restore {
                std::filesystem::path to;
                ~Restore() { std::filesystem::current_path(to); }
            } restore{previous};
            support::ReplacingFile file(name);
            ADD_FAILURE() << name << " accepted";
        } catch (const support::FileError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST_F(ReplacingFileTest, DeviceIsNotReplaceable)
{
    // Renaming a regular file over a device node would destroy the node, so the refusal has its
    // own exception type for callers to tell apart.
    EXPECT_THROW(support::ReplacingFile("/dev/null"), support::NotReplaceable);
}

} // namespace
