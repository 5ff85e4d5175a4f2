/*
 * Starts other programs with their output sent to files, and runs checks in forked copies of the
 * test. startProgram and waitForProgram are the two halves of runProgram, for tests that act while
 * the program runs. underStrace and asUnprivilegedUser only build the words to put before a
 * command. runInChild gets its check's text back through a pipe, so changes the check makes to its
 * own process end with the child.
 */
#include "testsupport/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fixtures {

int startProgram(const std::vector<std::string>& words, const std::string& outputPath, const std::string& errorPath)
{
    // posix_spawn wants mutable char pointers. argv points into these copies, so they must stay
    // alive and unresized until the spawn has returned.
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens take place in the child alone, so the test program keeps its own output streams.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    // There is no PATH search, so the first word must be the program's path.
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? child : -1;
}

int waitForProgram(int pid)
{
    int status = 0;
    // A failed start, a failed wait and death by a signal all give -1, which no exit code (0 to
    // 255) can equal.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int runProgram(const std::vector<std::string>& words, const std::string& outputPath, const std::string& errorPath)
{
    return waitForProgram(startProgram(words, outputPath, errorPath));
}

std::vector<std::string> underStrace(const std::vector<std::string>& injections)
{
    // The leak checker of a sanitized build cannot work under ptrace, and its
    // own calls would meet the injected faults: it is off for the traced program.
    std::vector<std::string> words
        = {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0"};
    for (const std::string& injection : injections) {
        words.push_back("-e");
        words.push_back("inject=" + injection);
    }
    return words;
}

std::vector<std::string> asUnprivilegedUser()
{
    // Without root there is nothing to drop, and the empty prefix leaves a command unchanged.
    if (::geteuid() != 0)
        return {};
    const std::string id = std::to_string(kUnprivilegedUser);
    return {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
}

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
    // The read ends only once every write end is closed, hence the parent's close before it.
    // Reading before waitpid matters too: a child with more text than the pipe holds would block
    // while the parent waited for it.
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
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedUser) == 0 && ::setuid(kUnprivilegedUser) == 0;
}

std::string runUnprivileged(const std::function<std::string()>& check)
{
    // The drop cannot be undone, so it happens inside the child.
    return runInChild([&]() -> std::string {
        return dropToUnprivilegedUser() ? check() : "cannot drop to user " + std::to_string(kUnprivilegedUser);
    });
}

} // namespace fixtures
