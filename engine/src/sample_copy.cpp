/*
 * Hands each byte range to one ByteCopier and turns the failure it reports into an exception
 * naming the file at fault.
 */
#include "sample_copy.h"

#include <cerrno>

#include "support/file_error.h"

namespace splicor {

SampleCopier::SampleCopier(int outputFd, std::string outputName, bool kernelCopy)
    : outputFd_(outputFd), outputName_(std::move(outputName)), copier_(kernelCopy)
{
}

void SampleCopier::append(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t size)
{
    const auto failure = copier_.copy(inputFd, offset, outputFd_, size);
    if (!failure)
        return;
    if (failure->side == support::CopyFailure::Side::Destination)
        support::throwSystemError(outputName_, "cannot write", failure->code);
    // Code 0 on the source side means the input ended before `size` bytes were copied; no system
    // error exists, so EIO is given.
    if (failure->code == 0)
        throw support::FileError(inputName, "cannot read: the file became shorter during the join", EIO);
    support::throwSystemError(inputName, "cannot read", failure->code);
}

} // namespace splicor
