// Runs a check in a forked child, for tests that change what the process may
// do (its user, its memory limit) without affecting the test runner.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace fixtures {

// `check` returns what went wrong, or "" when everything held; so does this.
std::string runInChild(const std::function<std::string()>& check);

constexpr uid_t kUnprivilegedUser = 65534;

// In a child running as root: becomes kUnprivilegedUser.
bool dropToUnprivilegedUser();

// Runs `check` in a child that has first dropped to kUnprivilegedUser, so
// permissions bind as they do for users (the tests run as root in CI).
std::string runUnprivileged(const std::function<std::string()>& check);

} // namespace fixtures
