#include "sample_copy.h"

#include "support/file_error.h"
#include "support/file_system.h"
#include "support/io.h"

#include <algorithm>
#include <cerrno>

namespace splicor {

namespace {

constexpr std::size_t kFallbackBufferSize = 128 * 1024;

// The kernel copy declines these files (other file system, old kernel,
// special files, a system without it); reading and writing still works.
bool kernelCopyUnsupported(int code)
{
    return code == EXDEV || code == ENOSYS || code == EINVAL || code == EOPNOTSUPP;
}

// A failed copy names the side that is at fault.
bool isOutputFault(int code)
{
    return support::isOutOfSpace(code) || code == EFBIG || code == EROFS;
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
    std::uint64_t position = offset;
    std::uint64_t left = size;
    while (left > 0) {
        int code = 0;
        const std::int64_t copied
            = support::copyRange(inputFd, position, outputFd_, static_cast<std::size_t>(left), code);
        if (copied > 0) {
            left -= static_cast<std::uint64_t>(copied);
            continue;
        }
        if (copied == 0)
            throwEndedEarly(inputName);
        if (code == EINTR)
            continue;
        if (kernelCopyUnsupported(code)) {
            kernelCopy_ = false; // the next inputs most likely live on the same file system
            return appendByReading(inputFd, inputName, position, left);
        }
        if (isOutputFault(code))
            support::throwSystemError(outputName_, "cannot write", code);
        support::throwSystemError(inputName, "cannot read", code);
    }
}

void SampleCopier::appendByReading(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t left)
{
    buffer_.resize(kFallbackBufferSize);
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer_.size()));
        std::size_t got = 0;
        if (const int code = support::preadFull(inputFd, buffer_.data(), want, offset, got))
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
