// Replaces a file's content as a whole: the new content goes to a temporary
// file beside the target, which commit() renames over the target. Until then
// the target keeps its old content, also when the writer fails or throws; a
// temporary that is never committed is removed.
#pragma once

#include "support/unique_fd.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace support {

class ReplacingFile {
public:
    // Prepares to replace target (a path as the user gave it; messages name it
    // so). A symbolic link is followed, so its target file is replaced and
    // the link stays. The temporary is created with mode 0666 less the umask,
    // or with the permission bits of an existing target.
    //
    // Throws FileError when target cannot be written at all: an existing
    // directory, an existing file the caller may not write, a missing folder.
    // Returns nothing when no temporary can be made but target may still be
    // written in place: target is a device or other non-regular file, or its
    // folder may not be written while the file itself may.
    static std::optional<ReplacingFile> create(const std::string& target);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ~ReplacingFile();

    // The temporary file, open for writing.
    int fd() const { return fd_.get(); }
    // The target as given, for messages.
    const std::string& name() const { return name_; }

    // Closes the temporary and renames it over the target. Throws FileError.
    void commit();

private:
    ReplacingFile(std::string name, std::string targetPath, std::string temporaryPath, UniqueFd fd);

    std::string name_;
    std::string targetPath_;
    std::string temporaryPath_; // empty once committed or moved from
    UniqueFd fd_;
};

// Writes bytes as the whole new content of target: through a ReplacingFile
// where one can be made, else in place. Throws FileError.
void replaceFileContent(const std::string& target, std::span<const std::byte> bytes);

} // namespace support
