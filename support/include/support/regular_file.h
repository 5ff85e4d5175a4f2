// Opening a file that is read as a whole: the join's inputs, the sound player's file.
#pragma once

#include "support/file_system.h"
#include "support/unique_fd.h"

namespace support {

// Opens `path` for reading without waiting on a FIFO, and fills `status`.
// Throws FileError naming `path` when it cannot be opened or read, is a folder
// ("Is a directory") or is not a regular file.
UniqueFd openRegularFile(const char* path, FileStatus& status);

} // namespace support
