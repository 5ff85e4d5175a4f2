// A join killed half way leaves nothing behind. The join is held at a known
// point without timing: a file access permission watch on the second input
// stops the join's process at each open of that file, and the second open
// comes after the first input's samples are copied into the new output.
#include <fcntl.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "join_call.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

// Whether the process holds the unnamed new output: a descriptor of a file
// in `folder` that has no name.
bool holdsUnnamedFileIn(pid_t pid, const std::string& folder)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds)) {
        std::error_code ignored;
        const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
        if (target.starts_with(folder + "/") && target.ends_with("(deleted)"))
            return true;
    }
    return false;
}

TEST(KilledJoin, LeavesTheOldOutputAndNoOtherFile)
{
    TempDir dir;
    const Bytes previous = canonicalWav(samples(300, 9));
    writeFile(dir / "out.wav", previous);
    writeFile(dir / "first.wav", canonicalWav(samples(200'000, 1)));
    writeFile(dir / "second.wav", canonicalWav(samples(1000, 2)));

    const int watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (watch < 0)
        GTEST_SKIP() << "file access permission watches need root and a kernel that has them";
    ASSERT_EQ(::fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, (dir / "second.wav").c_str()), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        strandle(dir / "out.wav", {dir / "first.wav", dir / "second.wav"});
        ::_exit(0);
    }
    // The first open is the plan's; at the second the join is copying.
    bool heldMidJoin = false;
    for (int opens = 0; opens < 2;) {
        fanotify_event_metadata event {};
        if (::read(watch, &event, sizeof event) != static_cast<ssize_t>(sizeof event))
            break;
        if (event.pid == child && ++opens == 2) {
            heldMidJoin = holdsUnnamedFileIn(child, dir.path().string());
            ::kill(child, SIGKILL);
        }
        const fanotify_response allow {event.fd, FAN_ALLOW};
        (void)!::write(watch, &allow, sizeof allow);
        if (event.fd >= 0)
            ::close(event.fd);
    }
    ::close(watch);
    int status = 0;
    ::waitpid(child, &status, 0);

    EXPECT_TRUE(heldMidJoin) << "the join was not stopped while it wrote its new output";
    EXPECT_TRUE(WIFSIGNALED(status)) << "the join was not killed";
    EXPECT_EQ(readFile(dir / "out.wav"), previous);
    EXPECT_EQ(dir.entries(), (std::vector<std::string> {"first.wav", "out.wav", "second.wav"}));
}

} // namespace
