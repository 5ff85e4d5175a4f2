#include "input_file.h"

#include "support/file_error.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace splicor {

namespace {

int openForReading(const char* path)
{
    // O_NONBLOCK keeps a FIFO from stalling the join; it is then refused below.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        support::throwSystemError(path, "cannot open", errno);
    return fd;
}

std::uint64_t regularFileSize(int fd, const char* path)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        support::throwSystemError(path, "cannot read", errno);
    if (S_ISDIR(status.st_mode))
        support::throwSystemError(path, "cannot read", EISDIR);
    if (!S_ISREG(status.st_mode))
        throw support::FileError(path, "cannot read: not a regular file");
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace

InputFile::InputFile(const char* path)
    : fd_(openForReading(path)), source_(path, fd_.get(), regularFileSize(fd_.get(), path)), wave_(source_)
{
}

} // namespace splicor
