#include "support/regular_file.h"

#include <cerrno>

#include "support/file_error.h"

namespace support {

UniqueFd openRegularFile(const char* path, FileStatus& status)
{
    // The open does not wait on a FIFO; it is then refused below.
    int code = 0;
    UniqueFd fd(openForReading(path, code));
    if (!fd)
        throwSystemError(path, "cannot open", code);
    if (const int failed = statusOf(fd.get(), status))
        throwSystemError(path, "cannot read", failed);
    if (status.kind == FileKind::Directory)
        throwSystemError(path, "cannot read", EISDIR);
    if (status.kind != FileKind::Regular)
        throw FileError(path, "cannot read: not a regular file");
    return fd;
}

} // namespace support
