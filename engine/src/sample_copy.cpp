#include "sample_copy.h"

#include "support/file_error.h"
#include "support/io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace splicor {

namespace {

constexpr std::size_t kFallbackBufferSize = 128 * 1024;

// copy_file_range declines these files (other file system, old kernel,
// special files); reading and writing still works.
bool kernelCopyUnsupported(int code)
{
    return code == EXDEV || code == ENOSYS || code == EINVAL || code == EOPNOTSUPP;
}

// A failed copy names the side that is at fault.
bool isOutputFault(int code)
{
    return code == ENOSPC || code == EDQUOT || code == EFBIG || code == EROFS;
}

[[noreturn]] void throwEndedEarly(const char* inputName)
{
    throw support::FileError(inputName, "cannot read: the file became shorter during the join", EIO);
}

} // namespace

SampleCopier::SampleCopier(int outputFd, std::string outputName, bool kernelCopy)
    : outputFd_(outputFd), outputName_(std::move(outputName)), kernelCopy_(kernelCopy)
{
}

void SampleCopier::append(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t size)
{
    if (!kernelCopy_)
        return appendByReading(inputFd, inputName, offset, size);
    auto position = static_cast<off_t>(offset);
    std::uint64_t left = size;
    while (left > 0) {
        const ssize_t copied = ::copy_file_range(inputFd, &position, outputFd_, nullptr, left, 0);
        if (copied > 0) {
            left -= static_cast<std::uint64_t>(copied);
            continue;
        }
        if (copied == 0)
            throwEndedEarly(inputName);
        if (errno == EINTR)
            continue;
        if (kernelCopyUnsupported(errno)) {
            kernelCopy_ = false; // the next inputs most likely live on the same file system
            return appendByReading(inputFd, inputName, static_cast<std::uint64_t>(position), left);
        }
        if (isOutputFault(errno))
            support::throwSystemError(outputName_, "cannot write", errno);
        support::throwSystemError(inputName, "cannot read", errno);
    }
}

void SampleCopier::appendByReading(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t left)
{
    buffer_.resize(kFallbackBufferSize);
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer_.size()));
        std::size_t got = 0;
        if (const int code = support::preadFull(inputFd, buffer_.data(), want, static_cast<off_t>(offset), got))
            support::throwSystemError(inputName, "cannot read", code);
        if (got < want)
            throwEndedEarly(inputName);
        if (const int code = support::writeAll(outputFd_, buffer_.data(), got))
            support::throwSystemError(outputName_, "cannot write", code);
        offset += got;
        left -= got;
    }
}

} // namespace splicor
