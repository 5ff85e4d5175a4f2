// strandle writing to a FAT file system through FUSE (Debian's fusefat): a
// file system with no unnamed files, on which a full disk reads as
// "Operation not permitted". Needs root, /dev/fuse and the FAT tools;
// skipped with the reason otherwise.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

class FatOutput : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"/dev/fuse", "/usr/bin/fusefat", "/usr/sbin/mkfs.vfat", "/usr/bin/strace"}) {
            if (!std::filesystem::exists(tool))
                GTEST_SKIP() << tool << " is missing";
        }
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a FUSE file system here needs root";
        std::filesystem::create_directory(dir / "fat");
        if (runTool({"/usr/sbin/mkfs.vfat", "-C", dir / "fat.img", "4096"}) != 0
            || runTool({"/usr/bin/fusefat", "-o", "rw+", dir / "fat.img", fat_}) != 0)
            GTEST_SKIP() << "cannot make and mount a FAT image through FUSE";
        mounted_ = true;
    }

    void TearDown() override
    {
        if (mounted_)
            runTool({"/usr/bin/fusermount", "-u", fat_});
    }

    int runTool(const std::vector<std::string>& words) const
    {
        return runProgram(words, dir / "tool.out", dir / "tool.err");
    }

    // Runs strandle after `before` (strace's words) with `words`; keeps its messages.
    int strandle(std::vector<std::string> before, const std::vector<std::string>& words)
    {
        before.push_back(STRANDLE_PROGRAM);
        before.insert(before.end(), words.begin(), words.end());
        const int status = runProgram(before, dir / "stdout", dir / "stderr");
        err_ = readText(dir / "stderr");
        return status;
    }

    TempDir dir;
    const std::string fat_ = dir / "fat";
    std::string err_;

private:
    bool mounted_ = false;
};

// Two inputs of 1.4 MB each on a 4 MB FAT file system: the join fills it.
// The kernel's copy fails there with "Operation not permitted"; the message
// must blame the output, whose write fails, not the input.
TEST_F(FatOutput, FullDiskIsBlamedOnTheOutput)
{
    writeFile(fat_ + "/big.wav", canonicalWav(samples(1'400'000, 1)));
    const int status = strandle({}, {"-q", "-o", fat_ + "/out.wav", fat_ + "/big.wav", fat_ + "/big.wav"});
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err_.starts_with("strandle: " + fat_ + "/out.wav: cannot write: ")) << err_;
    EXPECT_EQ(TempDir::entriesOf(fat_), std::vector<std::string> {"big.wav"});
}

// Without unnamed files the new output has a hidden name while it is
// written; a signal that ends strandle then removes it first.
TEST_F(FatOutput, SignalLeavesNoTemporaryName)
{
    writeFile(fat_ + "/in.wav", canonicalWav(samples(1000, 1)));
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        const int status = strandle(underStrace({std::string("write:signal=") + signal + ":when=1"}),
            {"-q", "-o", fat_ + "/out.wav", fat_ + "/in.wav"});
        EXPECT_EQ(status, -1) << signal << ": not ended by the signal; " << err_;
        EXPECT_EQ(TempDir::entriesOf(fat_), std::vector<std::string> {"in.wav"}) << signal;
    }
}

} // namespace
