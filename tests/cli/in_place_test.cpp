// strandle writing an output in place (its folder may not be written, the
// file may), made to fail or stopped at each step: the output holds its old
// content, or the whole join, or the message says it is damaged; nothing is
// left in its folder or in the temporary folder. The join is held without
// timing: a file access permission watch stops it at its second open of the
// second input (the first is the plan's; at the second it is copying), and
// strace sends a signal or a fault at a chosen system call.
#include <fcntl.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

const Bytes kOld = canonicalWav(samples(300'000, 9));
const Bytes kFirst = samples(200'000, 1), kSecond = samples(100'000, 2), kThird = samples(50'000, 3);

enum class Content {
    Old, // the output as it was
    Join, // first.wav and second.wav joined
    OtherJoin, // the second writer's join of third.wav
    Any, // the message says it is damaged
};

class InPlaceRun;

struct InPlaceCase {
    std::string name;
    std::vector<std::string> injections; // through strace; none: strandle alone
    // Done while the join is held at its second open of second.wav, by the
    // process `writer`; returns a second writer to wait for, or -1.
    std::function<int(InPlaceRun&, int writer)> whileHeld;
    int status; // -1: ended by a signal
    std::string message; // on standard error, "@/" for the scratch folder
    Content content;
    bool smallStagingFolder = false; // the temporary folder is a 64 KiB file system
};

void PrintTo(const InPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class InPlaceRun : public testing::TestWithParam<InPlaceCase> {
protected:
    void SetUp() override
    {
        writeFile(dir / "first.wav", canonicalWav(kFirst));
        writeFile(dir / "second.wav", canonicalWav(kSecond));
        writeFile(dir / "third.wav", canonicalWav(kThird));
        std::filesystem::create_directory(dir / "locked");
        std::filesystem::create_directory(dir / "tmp");
        writeFile(output_, kOld);
        for (const std::string& path : {dir.path().string(), output_, dir / "tmp"})
            giveAway(path, 0755);
        giveAway(dir / "locked", 0555); // no new file can be made beside the output
    }

    void TearDown() override
    {
        if (mounted_)
            ::umount2((dir / "tmp").c_str(), MNT_DETACH);
    }

    static void giveAway(const std::string& path, mode_t mode)
    {
        if (::geteuid() == 0)
            (void)::chown(path.c_str(), kUnprivilegedUser, kUnprivilegedUser);
        ::chmod(path.c_str(), mode);
    }

public:
    // Starts strandle as an ordinary user, writing the output in place from
    // `inputs`, with its messages in `errors`.
    int start(const std::vector<std::string>& inputs, const std::string& errors,
        const std::vector<std::string>& injections = {}) const
    {
        std::vector<std::string> words = asUnprivilegedUser();
        words.insert(words.end(), {"/usr/bin/env", "TMPDIR=" + (dir / "tmp")});
        if (!injections.empty()) {
            const auto traced = underStrace(injections);
            words.insert(words.end(), traced.begin(), traced.end());
        }
        words.insert(words.end(), {STRANDLE_PROGRAM, "-q", "-o", output_});
        for (const std::string& input : inputs)
            words.push_back(dir / input);
        return startProgram(words, dir / "stdout", errors);
    }

    // Whether a process waits for the lock on the output: /proc/locks
    // shows a waiter as "-> OFDLCK ... MAJOR:MINOR:INODE".
    bool outputLockAwaited() const
    {
        struct stat status { };
        ::stat(output_.c_str(), &status);
        std::ifstream locks("/proc/locks");
        const std::string inode = ":" + std::to_string(status.st_ino) + " ";
        for (std::string line; std::getline(locks, line);) {
            if (line.find("-> OFDLCK") != std::string::npos && line.find(inode) != std::string::npos)
                return true;
        }
        return false;
    }

    std::string expand(std::string text) const
    {
        for (std::size_t at; (at = text.find("@/")) != std::string::npos;)
            text.replace(at, 2, dir.path().string() + "/");
        return text;
    }

    TempDir dir;
    const std::string output_ = dir / "locked/out.wav";
    bool mounted_ = false;
};

// Held actions.
auto touch(const std::string& name)
{
    return [name](InPlaceRun& run, int) {
        const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
        ::utimensat(AT_FDCWD, (run.dir / name).c_str(), now, 0);
        return -1;
    };
}

auto sendSignal(int signal)
{
    return [signal](InPlaceRun&, int writer) {
        ::kill(writer, signal);
        return -1;
    };
}

// A second strandle writes the same output meanwhile; the held one keeps
// the lock until it is let go. Returns once the second one waits for the
// lock or has ended (then it did not wait).
int startSecondWriter(InPlaceRun& run, int)
{
    const int second = run.start({"third.wav"}, run.dir / "second-writer.err");
    for (int look = 0; look < 100'000 && !run.outputLockAwaited(); ++look) {
        siginfo_t ended {};
        if (::waitid(P_PID, second, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == second)
            break;
        ::usleep(1000);
    }
    return second;
}

const std::string kChanged = ": cannot read: the file changed during the join\n";
const std::string kDamaged = "strandle: @/locked/out.wav: damaged: writing in place failed after it began (";

std::vector<InPlaceCase> inPlaceCases()
{
    return {
        {"input_changed_while_staged", {}, touch("second.wav"), 1, "strandle: @/second.wav" + kChanged, Content::Old},
        {"input_changed_after_it_was_staged", {}, touch("first.wav"), 1, "strandle: @/first.wav" + kChanged,
            Content::Old},
        {"killed_while_staging", {}, sendSignal(SIGKILL), -1, "", Content::Old},
        {"terminated_while_staging", {}, sendSignal(SIGTERM), -1, "", Content::Old},
        {"interrupted_while_staging", {}, sendSignal(SIGINT), -1, "", Content::Old},
        {"hung_up_while_staging", {}, sendSignal(SIGHUP), -1, "", Content::Old},
        {"second_writer_waits_its_turn", {}, startSecondWriter, 0, "", Content::OtherJoin},
        // The reservation before the final copy is the second fallocate
        // (the first reserves the staged copy); the final copy is the third
        // copy_file_range (after one per input).
        {"killed_before_the_final_copy", {"fallocate:signal=KILL:when=2"}, nullptr, -1, "", Content::Old},
        {"hung_up_as_the_final_copy_starts", {"fallocate:signal=HUP:when=2"}, nullptr, -1, "", Content::Join},
        {"terminated_during_the_final_copy", {"copy_file_range:signal=TERM:when=3"}, nullptr, -1, "", Content::Join},
        {"disk_full_during_the_final_copy", {"copy_file_range:error=ENOSPC:when=3", "write:error=ENOSPC:when=2"},
            nullptr, 1, kDamaged + "cannot write: No space left on device); its old content is lost\n", Content::Any},
        {"sync_failed_after_the_final_copy", {"fsync:error=EIO"}, nullptr, 1,
            kDamaged + "cannot write: Input/output error); its old content is lost\n", Content::Any},
        {"staging_folder_full", {}, nullptr, 1,
            "strandle: @/locked/out.wav: cannot stage its new content in the temporary folder @/tmp: No space left "
            "on device\n",
            Content::Old, true},
    };
}

TEST_P(InPlaceRun, KeepsTheOldContentOrSaysItIsDamaged)
{
    const InPlaceCase& c = GetParam();
    if (!c.injections.empty() && !std::filesystem::exists("/usr/bin/strace"))
        GTEST_SKIP() << "strace is missing";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer writes to a pipe of its own to probe memory: counted among
    // the writes, it would meet the fault meant for the program.
    for (const std::string& injection : c.injections) {
        if (injection.starts_with("write:"))
            GTEST_SKIP() << "the sanitizer's own writes are counted with the program's";
    }
#endif
    if (c.smallStagingFolder) {
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", (dir / "tmp").c_str(), "tmpfs", 0, "size=64k,mode=1777") == 0;
        if (!mounted_)
            GTEST_SKIP() << "mounting a small file system needs root";
    }
    int watch = -1;
    if (c.whileHeld) {
        watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        if (watch < 0)
            GTEST_SKIP() << "file access permission watches need root and a kernel that has them";
        ASSERT_EQ(::fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, (dir / "second.wav").c_str()), 0);
    }

    const int writer = start({"first.wav", "second.wav"}, dir / "stderr", c.injections);
    ASSERT_GE(writer, 0);
    int second = -1;
    for (int opens = 0; watch >= 0 && opens < 2;) {
        fanotify_event_metadata event {};
        if (::read(watch, &event, sizeof event) != static_cast<ssize_t>(sizeof event))
            break;
        if (event.pid != ::getpid() && ++opens == 2)
            second = c.whileHeld(*this, event.pid);
        const fanotify_response allow {event.fd, FAN_ALLOW};
        (void)!::write(watch, &allow, sizeof allow);
        if (event.fd >= 0)
            ::close(event.fd);
    }
    if (watch >= 0)
        ::close(watch); // lets every later open through
    const int status = waitForProgram(writer);

    EXPECT_EQ(status, c.status);
    EXPECT_EQ(readText(dir / "stderr"), expand(c.message));
    if (second >= 0) {
        EXPECT_EQ(waitForProgram(second), 0);
        EXPECT_EQ(readText(dir / "second-writer.err"), "");
    }
    switch (c.content) {
    case Content::Old:
        EXPECT_EQ(readFile(output_), kOld) << "the old content changed";
        break;
    case Content::Join:
        EXPECT_EQ(readFile(output_), joinedFile(concat({kFirst, kSecond}))) << "not the whole join";
        break;
    case Content::OtherJoin:
        EXPECT_EQ(readFile(output_), joinedFile(kThird)) << "not the second writer's whole join";
        break;
    case Content::Any:
        break;
    }
    EXPECT_EQ(TempDir::entriesOf(dir / "locked"), std::vector<std::string> {"out.wav"});
    EXPECT_EQ(TempDir::entriesOf(dir / "tmp"), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InPlaceRun, testing::ValuesIn(inPlaceCases()), [](const auto& info) { return info.param.name; });

} // namespace
