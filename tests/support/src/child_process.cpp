/*
 * Runs a check in a forked child and returns its text through a pipe, so that a lasting change
 * such as giving up root stays out of the test program. An empty result from the child means
 * whatever the check means by it; failures of the pipe, the fork or the child come back as text
 * too.
 */
#include "testsupport/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixtures {

std::string runInChild(const std::function<std::string()>& check)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "cannot make a pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "cannot fork";
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string problem = check();
        (void)!::write(pipeFds[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "the child died: " + problem;
    return problem;
}

bool dropToUnprivilegedUser()
{
    if (::geteuid() != 0)
        return true; // already a user whom permissions bind
    // Groups go first, since setuid takes away the right to change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedUser) == 0 && ::setuid(kUnprivilegedUser) == 0;
}

std::string runUnprivileged(const std::function<std::string()>& check)
{
    return runInChild([&]() -> std::string {
        return dropToUnprivilegedUser() ? check() : "cannot drop to user " + std::to_string(kUnprivilegedUser);
    });
}

} // namespace fixtures
