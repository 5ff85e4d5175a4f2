// Whole-buffer writes and checked closes on file descriptors. Every failure
// throws FileError naming the file as the caller gave it.
#pragma once

#include "support/unique_fd.h"

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>

namespace support {

// Writes all of bytes, retrying short writes and EINTR.
void writeAll(int fd, std::span<const std::byte> bytes, const std::string& name);

// Writes all of bytes at offset, without moving the file offset.
void pwriteAll(int fd, std::span<const std::byte> bytes, off_t offset, const std::string& name);

// Closes fd and reports a failed close (a delayed write error) as a failure.
void closeChecked(UniqueFd& fd, const std::string& name);

// Opens path for writing in place: created with mode 0666 (less the umask)
// if missing, truncated if present, symbolic links followed.
UniqueFd openInPlace(const std::string& path);

// Writes bytes as the whole content of path, in place (see openInPlace).
void writeInPlace(const std::string& path, std::span<const std::byte> bytes);

} // namespace support
