// Runs programs and checks in child processes: a built program with its output
// captured in files on every platform; on POSIX also a check in a forked child,
// for tests that change what the process may do (its user, its memory limit)
// without affecting the test runner. Windows has no fork, so those are POSIX only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fixtures {

// Runs `words` (the program's path first, found without a PATH search) with
// standard output and standard error written to the files `outputPath` and
// `errorPath`; returns its exit status, or -1 when it did not start or did not
// exit normally.
int runProgram(const std::vector<std::string>& words, const std::string& outputPath, const std::string& errorPath);

#ifndef _WIN32
// The same in two halves: starts the program without waiting and returns
// its process id (-1 when it did not start); then waits for it, returning
// its exit status, or -1 when it did not exit normally (killed by a signal).
int startProgram(const std::vector<std::string>& words, const std::string& outputPath, const std::string& errorPath);
int waitForProgram(int pid);

// The words to put before a program's to run it under strace with each of
// `injections` ("copy_file_range:signal=TERM:when=1", "fsync:error=EIO"):
// a signal or a fault at a chosen system call, without timing. The program's
// own exit status or signal is strace's.
std::vector<std::string> underStrace(const std::vector<std::string>& injections);

// The words to put before a program's to run it as kUnprivilegedUser when
// the tests run as root; none otherwise.
std::vector<std::string> asUnprivilegedUser();

// `check` returns what went wrong, or "" when everything held; so does this.
std::string runInChild(const std::function<std::string()>& check);

constexpr unsigned kUnprivilegedUser = 65534;

// In a child running as root: becomes kUnprivilegedUser.
bool dropToUnprivilegedUser();

// Runs `check` in a child that has first dropped to kUnprivilegedUser, so
// permissions bind as they do for users (the tests run as root in CI).
std::string runUnprivileged(const std::function<std::string()>& check);
#endif

} // namespace fixtures
