#include "input_file.h"

#include "support/file_error.h"

#include <cerrno>

namespace splicor {

support::UniqueFd openInput(const char* path, support::FileStatus& status)
{
    // The open does not wait on a FIFO; it is then refused below.
    int code = 0;
    support::UniqueFd fd(support::openForReading(path, code));
    if (!fd)
        support::throwSystemError(path, "cannot open", code);
    if (const int failed = support::statusOf(fd.get(), status))
        support::throwSystemError(path, "cannot read", failed);
    if (status.kind == support::FileKind::Directory)
        support::throwSystemError(path, "cannot read", EISDIR);
    if (status.kind != support::FileKind::Regular)
        throw support::FileError(path, "cannot read: not a regular file");
    return fd;
}

InputFile::InputFile(const char* path)
    : fd_(openInput(path, status_)), source_(path, fd_.get(), status_.size), wave_(source_)
{
}

} // namespace splicor
