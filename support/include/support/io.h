// Whole-buffer reads and writes over file descriptors. Each returns 0 or an
// errno value; short transfers and EINTR are handled inside.
#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

int writeAll(int fd, const void* data, std::size_t size);
int pwriteAll(int fd, const void* data, std::size_t size, std::uint64_t offset);

// Reads up to `size` bytes at `offset`, stopping early only at the end of
// the file; `got` receives the count read.
int preadFull(int fd, void* data, std::size_t size, std::uint64_t offset, std::size_t& got);

} // namespace support
