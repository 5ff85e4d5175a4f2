// Writes a file as a whole or not at all: the content goes to a temporary
// file in the target's folder, and commit() renames it over the target. Until
// then the target stays as it was, so it may even be read while its
// replacement is written. Without commit() the temporary file is removed.
#pragma once

#include "support/file_error.h"
#include "support/unique_fd.h"

#include <cstddef>
#include <string>

namespace support {

// Thrown when the target cannot be replaced through a temporary file but may
// still be written in place: it is not a regular file (a device such as
// /dev/full), or it exists and is writable while its folder is not.
class NotReplaceable : public FileError {
public:
    using FileError::FileError;
};

// Writes `size` bytes over a target that is NotReplaceable, where it stands:
// truncated first, so a failure part-way leaves it cut short.
void writeInPlace(const std::string& path, const void* data, std::size_t size);

class ReplacingFile {
public:
    // Follows symbolic links to the real target, checks that an existing
    // target is a writable file (see checkWriteTarget), and creates the
    // temporary file with the target's permission bits, or with 0666 less
    // the umask for a new file. Messages name `path` as given.
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The temporary file, open for writing.
    int fd() const noexcept { return file_.get(); }

    // Closes the temporary file and renames it over the target.
    void commit();

private:
    std::string displayName_;
    std::string target_;
    std::string temporary_;
    UniqueFd file_;
    bool committed_ = false;
};

} // namespace support
