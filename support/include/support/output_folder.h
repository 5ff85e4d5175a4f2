// A folder opened once to write new files in by their bare names, so that a
// name can never lead out of it: on POSIX every file is made relative to the
// folder's descriptor, whatever happens to its path meanwhile, and a symbolic
// link already at a name is looked at as itself and replaced, never followed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "support/file_system.h"
#include "support/unique_fd.h"

namespace support {

class OutputFolder {
public:
    // Throws FileError naming `path` when it is missing, not a folder, or
    // cannot be opened.
    explicit OutputFolder(const std::string& path);

    const std::string& path() const noexcept { return path_; }
    // "path/name", the way messages name a file in it.
    std::string pathOf(const std::string& name) const;
    // The longest name the folder holds, in bytes.
    std::size_t nameMax() const noexcept { return nameMax_; }

    // What is at `name` (a bare name) now, a symbolic link as itself (kind
    // Other); nothing when the name is free. Throws FileError naming
    // pathOf(name) when it cannot be told.
    std::optional<FileStatus> entry(const std::string& name) const;

    // POSIX: the folder's descriptor (opened with O_PATH); -1 on Windows,
    // where files are made by their full path.
    int fd() const noexcept { return folder_.get(); }

private:
    std::string path_;
    UniqueFd folder_;
    std::size_t nameMax_ = 255;
};

} // namespace support
