/*
 * Serves reads at a given offset from memory or from a file descriptor, returning fewer bytes than
 * asked when the source ends first.
 */
#include "support/byte_source.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "support/file_error.h"
#include "support/io.h"

namespace support {

MemorySource::MemorySource(std::string name, std::span<const unsigned char> bytes)
    : name_(std::move(name)), bytes_(bytes)
{
}

std::size_t MemorySource::readAt(std::uint64_t offset, std::span<unsigned char> out) const
{
    // Tested first, since the unsigned subtraction below would wrap for an offset past the end.
    if (offset >= bytes_.size())
        return 0;
    // With 10 bytes held, offset 7 and room for 8, min(8, 3) gives 3.
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), bytes_.size() - offset));
    std::memcpy(out.data(), bytes_.data() + offset, count);
    return count;
}

FileSource::FileSource(std::string name, int fd, std::uint64_t size) : name_(std::move(name)), fd_(fd), size_(size)
{
}

std::size_t FileSource::readAt(std::uint64_t offset, std::span<unsigned char> out) const
{
    std::size_t got = 0;
    if (const int code = support::preadFull(fd_, out.data(), out.size(), offset, got))
        support::throwSystemError(name_, "cannot read", code);
    return got;
}

} // namespace support
