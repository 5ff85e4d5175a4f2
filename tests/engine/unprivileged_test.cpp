// Permission checks need a user whom the file system can refuse: as root the
// test drops to the unprivileged user 65534 in a child process.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "join_call.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

class UnprivilegedJoin : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile(dir / "in.wav", canonicalWav(samples(40)));
        writeFile(dir / "out.wav", previous);
        giveAway(dir.path().string(), 0755);
        giveAway(dir / "in.wav", 0644);
    }

    // Hands a path to the unprivileged user with the given mode.
    static void giveAway(const std::string& path, mode_t mode)
    {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kUnprivilegedUser, kUnprivilegedUser), 0) << path;
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }

    // The join must fail with `message`, leaving the folder as it was.
    std::string expectRefused(const std::string& output, const std::string& message)
    {
        const auto entriesBefore = dir.entries();
        if (strandle(output, {dir / "in.wav", dir / "out.wav"}))
            return "the join succeeded";
        if (strandleError() != message)
            return "message \"" + strandleError() + "\"";
        if (readFile(dir / "out.wav") != previous)
            return "the output changed";
        if (dir.entries() != entriesBefore)
            return "a file was created or removed";
        return "";
    }

    TempDir dir;
    const Bytes previous = canonicalWav(samples(30, 5));
};

TEST_F(UnprivilegedJoin, ReadOnlyOutputStaysUnchangedThoughItsFolderIsWritable)
{
    giveAway(dir / "out.wav", 0444);
    EXPECT_EQ(runUnprivileged([&] {
        return expectRefused(dir / "out.wav", dir / "out.wav" + std::string(": cannot write: Permission denied"));
    }),
        "");
}

TEST_F(UnprivilegedJoin, NewOutputInReadOnlyFolderIsRefused)
{
    giveAway(dir.path().string(), 0555);
    EXPECT_EQ(runUnprivileged([&] {
        return expectRefused(dir / "new.wav", dir / "new.wav" + std::string(": cannot create: Permission denied"));
    }),
        "");
}

TEST_F(UnprivilegedJoin, WritableOutputInReadOnlyFolderIsWrittenInPlace)
{
    giveAway(dir / "out.wav", 0640);
    giveAway(dir.path().string(), 0555);
    EXPECT_EQ(runUnprivileged([&]() -> std::string {
        if (!strandle(dir / "out.wav", {dir / "in.wav", dir / "out.wav"}))
            return "join failed: " + strandleError();
        if (readFile(dir / "out.wav") != joinedFile(concat({samples(40), samples(30, 5)})))
            return "wrong output";
        if (dir.entries() != std::vector<std::string> {"in.wav", "out.wav"})
            return "a file was created or removed";
        struct stat status;
        if (::stat((dir / "out.wav").c_str(), &status) != 0 || (status.st_mode & 07777) != 0640)
            return "permissions changed";
        return "";
    }),
        "");
}

// In a sticky folder (as /tmp) the system refuses to let another user's
// file be renamed over, though the file itself may be written: it is
// written in place, keeping its owner.
TEST_F(UnprivilegedJoin, OthersWritableOutputInStickyFolderIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to leave a file of another user in the folder";
    const std::string shared = dir / "shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    writeFile(shared + "/out.wav", previous);
    ASSERT_EQ(::chmod((shared + "/out.wav").c_str(), 0666), 0);
    EXPECT_EQ(runUnprivileged([&]() -> std::string {
        if (!strandle(shared + "/out.wav", {dir / "in.wav"}))
            return "join failed: " + strandleError();
        if (readFile(shared + "/out.wav") != joinedFile(samples(40)))
            return "wrong output";
        if (TempDir::entriesOf(shared) != std::vector<std::string> {"out.wav"})
            return "a file was created or removed";
        return "";
    }),
        "");
    struct stat status;
    ASSERT_EQ(::stat((shared + "/out.wav").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u) << "the output was replaced";
}

} // namespace
