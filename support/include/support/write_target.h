// Checks on a file that is about to be written or replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/file_system.h"

namespace support {

// The folder part of `path` with its trailing separator ("music/" for
// "music/out.wav"; on Windows also "C:" for "C:out.wav"), or "" for a bare
// name.
std::string directoryOf(const std::string& path);

// The file that writing `path` really reaches: symbolic links in the last
// component are followed, so a link is written through to its target (a
// dangling link leads to the file that opening it would create); on Windows
// it is the full path. Messages name `displayName`. Throws FileError when
// the links end at a path that is not the file `path` opens (a /proc link
// to a deleted file).
std::string resolveWriteTarget(const std::string& path, std::string_view displayName);

// The status of `target` when it exists. Throws FileError when it is a
// directory or a socket, or when the calling user may not write it (a
// read-only file: "Permission denied"), so that such a file stays unchanged
// even where it would be replaced by a rename; and when its path is too long
// for the system ("cannot create: File name too long").
std::optional<FileStatus> checkWriteTarget(const std::string& target, std::string_view displayName);

// Whether the folder lets this process rename a new file over the existing
// `target`: in a sticky folder (as /tmp) only the owner of the file or of
// the folder, or a privileged process, may, though others may be allowed to
// write the file in place.
bool folderLetsReplace(const std::string& target, const FileStatus& existing);

} // namespace support
