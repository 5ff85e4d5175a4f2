// Test helpers on top of the engine tests' fixtures: files as byte strings,
// and checks run as an unprivileged user.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace testfiles {

std::string readText(const std::string& path);
void writeText(const std::string& path, std::string_view bytes);

// Runs `check` in a forked child that, when started as root, first drops to
// the user "nobody", so permission checks apply as they do for users.
// Returns the text that the check returned, or a note that the child failed.
std::string runUnprivileged(const std::function<std::string()>& check);

} // namespace testfiles
