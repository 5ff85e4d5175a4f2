// Scratch files for tests: a private folder removed afterwards, whole-file
// reads and writes, and running a check as an unprivileged user.
#pragma once

#include <functional>
#include <string>

namespace testfiles {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // `name` inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Runs `check` in a forked child that, when started as root, first drops to
// the user "nobody", so permission checks apply as they do for users.
// Returns the text that the check returned, or a note that the child failed.
std::string runUnprivileged(const std::function<std::string()>& check);

} // namespace testfiles
