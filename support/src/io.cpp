/*
 * Turns the partial transfers of readSome and writeSome into whole ones, returning 0 or an error
 * number instead of throwing. Both kinds of write share one loop, in which a null offset means the
 * descriptor's own file position. Interrupted calls are repeated.
 */
#include "support/io.h"

#include <unistd.h>

#include <cerrno>

#include "support/file_system.h"
#include "support/unique_fd.h"

namespace support {

// The member is set to -1 before the outcome is known, so a second call returns 0 and cannot close
// a number reused meanwhile.
int UniqueFd::close() noexcept
{
    if (fd_ < 0)
        return 0;
    // Linux releases the descriptor even when close fails, EINTR included.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
}

namespace {

// Writes all of `data` at the file offset, or at `offset` when it is given.
int writeWhole(int fd, const void* data, std::size_t size, const std::uint64_t* offset)
{
    auto* bytes = static_cast<const char*>(data);
    std::uint64_t position = offset ? *offset : 0;
    while (size > 0) {
        int code = 0;
        const std::int64_t n = writeSome(fd, bytes, size, offset ? &position : nullptr, code);
        if (n < 0) {
            if (code == EINTR)
                continue;
            return code;
        }
        // No progress without an error could repeat forever, so it ends as EIO.
        if (n == 0)
            return EIO;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        position += static_cast<std::uint64_t>(n);
    }
    return 0;
}

} // namespace

int writeAll(int fd, const void* data, std::size_t size)
{
    return writeWhole(fd, data, size, nullptr);
}

int pwriteAll(int fd, const void* data, std::size_t size, std::uint64_t offset)
{
    return writeWhole(fd, data, size, &offset);
}

int preadFull(int fd, void* data, std::size_t size, std::uint64_t offset, std::size_t& got)
{
    auto* bytes = static_cast<char*>(data);
    got = 0;
    while (got < size) {
        const std::uint64_t position = offset + got;
        int code = 0;
        const std::int64_t n = readSome(fd, bytes + got, size - got, &position, code);
        if (n < 0) {
            if (code == EINTR)
                continue;
            return code;
        }
        // The end of the file is no error: 100 bytes asked at offset 950 of a 1000-byte file give
        // 0 with got at 50, so callers must compare got with size.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace support
