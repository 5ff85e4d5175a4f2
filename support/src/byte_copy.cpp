#include "support/byte_copy.h"

#include <algorithm>
#include <cerrno>

#include "support/file_system.h"
#include "support/io.h"

namespace support {

namespace {
constexpr std::size_t kBufferSize = 128 * 1024;
} // namespace

std::optional<CopyFailure> ByteCopier::copy(int source, std::uint64_t offset, int destination, std::uint64_t size)
{
    if (!kernelCopy_)
        return copyByReading(source, offset, destination, size);
    std::uint64_t position = offset;
    std::uint64_t left = size;
    while (left > 0) {
        int code = 0;
        const std::int64_t copied = copyRange(source, position, destination, static_cast<std::size_t>(left), code);
        if (copied > 0) {
            left -= static_cast<std::uint64_t>(copied);
            continue;
        }
        if (copied == 0)
            return CopyFailure {CopyFailure::Side::Source, 0};
        if (code == EINTR)
            continue;
        // One failed call does not tell which side is at fault (a full disk
        // may read as "Operation not permitted"), nor whether the kernel
        // merely declines this pair of files. Plain reads and writes go on
        // from here: the call that fails then names its own side. The next
        // copies most likely meet the same files, so they read and write too.
        kernelCopy_ = false;
        return copyByReading(source, position, destination, left);
    }
    return std::nullopt;
}

std::optional<CopyFailure> ByteCopier::copyByReading(
    int source, std::uint64_t offset, int destination, std::uint64_t left)
{
    buffer_.resize(kBufferSize);
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer_.size()));
        std::size_t got = 0;
        if (const int code = preadFull(source, buffer_.data(), want, offset, got))
            return CopyFailure {CopyFailure::Side::Source, code};
        if (got < want)
            return CopyFailure {CopyFailure::Side::Source, 0};
        if (const int code = writeAll(destination, buffer_.data(), got))
            return CopyFailure {CopyFailure::Side::Destination, code};
        offset += got;
        left -= got;
    }
    return std::nullopt;
}

} // namespace support
