#include "input_file.h"

#include "support/file_error.h"

#include <fcntl.h>

#include <cerrno>

namespace splicor {

support::UniqueFd openInput(const char* path, struct stat& status)
{
    // O_NONBLOCK keeps a FIFO from stalling the join; it is then refused below.
    support::UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd)
        support::throwSystemError(path, "cannot open", errno);
    if (::fstat(fd.get(), &status) != 0)
        support::throwSystemError(path, "cannot read", errno);
    if (S_ISDIR(status.st_mode))
        support::throwSystemError(path, "cannot read", EISDIR);
    if (!S_ISREG(status.st_mode))
        throw support::FileError(path, "cannot read: not a regular file");
    return fd;
}

InputFile::InputFile(const char* path)
    : fd_(openInput(path, status_)), source_(path, fd_.get(), static_cast<std::uint64_t>(status_.st_size)),
      wave_(source_)
{
}

} // namespace splicor
