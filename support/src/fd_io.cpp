/*
 * Writes whole buffers to a descriptor and turns each failed system call into a FileError that
 * carries the name passed in. writeInPlace chains the steps: open, write everything, then close
 * with a check.
 */
#include "support/fd_io.h"

#include "support/file_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace support {

void writeAll(int fd, std::span<const std::byte> bytes, const std::string& name)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(name, "cannot write", errno);
        }
        // A write may take just part of the buffer; the rest goes out on the next round.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void pwriteAll(int fd, std::span<const std::byte> bytes, off_t offset, const std::string& name)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(name, "cannot write", errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        offset += written;
    }
}

void closeChecked(UniqueFd& fd, const std::string& name)
{
    // Linux releases the descriptor even when close fails, so it is never retried.
    if (::close(fd.release()) != 0 && errno != EINTR)
        throw FileError::fromErrno(name, "cannot write", errno);
}

// An existing file keeps its identity and permissions but is emptied by the open itself, before
// any new byte is written; 0666, cut by the umask, applies to a new file.
UniqueFd openInPlace(const std::string& path)
{
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid())
        throw FileError::fromErrno(path, "cannot create", errno);
    return fd;
}

void writeInPlace(const std::string& path, std::span<const std::byte> bytes)
{
    UniqueFd fd = openInPlace(path);
    writeAll(fd.get(), bytes, path);
    // Closed explicitly because an error can surface as late as close, and a destructor could not
    // report it.
    closeChecked(fd, path);
}

} // namespace support
