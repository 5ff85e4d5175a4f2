#include "support/output_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "fatal_signals.h"
#include "support/byte_copy.h"
#include "support/file_error.h"
#include "support/file_system.h"
#include "support/io.h"
#include "support/write_target.h"

namespace support {

namespace {

bool folderRefusesNewFiles(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}

FileStatus statusOf(int fd, const std::string& name)
{
    FileStatus status;
    if (const int code = support::statusOf(fd, status))
        throwSystemError(name, "cannot write", code);
    return status;
}

} // namespace

OutputFile::OutputFile(const std::string& path, NewFile::Naming naming, Descriptors descriptors) : name_(path)
{
    if (descriptors == Descriptors::WrittenThrough) {
        if (const auto held = heldDescriptor(path)) {
            openDescriptor(*held);
            return;
        }
    }

    // Checked through the path as given, before any link is resolved by hand:
    // a device or a pipe is written where it is.
    const auto existing = checkWriteTarget(path, name_);
    if (existing && existing->kind != FileKind::Regular) {
        int code = 0;
        stream_.reset(openForWriting(path.c_str(), code));
        if (!stream_)
            throwSystemError(name_, "cannot open", code);
        fd_ = stream_.get();
        return;
    }

    const std::string target = resolveWriteTarget(path, name_);
    if (existing && !folderLetsReplace(target, *existing)) {
        openInPlace(target, *existing); // else refused by the rename, after the whole write
        return;
    }
    const mode_t mode = existing ? static_cast<mode_t>(existing->permissions) : 0666;
    int code = 0;
    newFile_ = std::make_unique<NewFile>(target, mode, naming, code);
    if (!*newFile_) {
        newFile_.reset();
        if (!existing || !folderRefusesNewFiles(code))
            throwSystemError(name_, "cannot create", code);
        openInPlace(target, *existing);
        return;
    }
    way_ = Way::Replace;
    fd_ = newFile_->fd();
    kernelCopy_ = regular_ = true;
    if (existing)
        newFile_->keepAttributesOf(*existing, name_);
}

OutputFile::OutputFile(const OutputFolder& folder, const std::string& name, NewFile::Naming naming)
    : name_(folder.pathOf(name))
{
    const auto existing = folder.entry(name);
    if (existing && existing->kind == FileKind::Directory)
        throwSystemError(name_, "cannot write", EISDIR);
    // A link's own status says nothing of a file to keep: it is replaced.
    const bool keep = existing && existing->kind == FileKind::Regular;
    const mode_t mode = keep ? static_cast<mode_t>(existing->permissions) : 0666;
    int code = 0;
    newFile_ = std::make_unique<NewFile>(folder, name, mode, naming, code);
    if (!*newFile_)
        throwSystemError(name_, "cannot create", code);
    way_ = Way::Replace;
    fd_ = newFile_->fd();
    kernelCopy_ = regular_ = true;
    if (keep)
        newFile_->keepAttributesOf(*existing, name_);
}

void OutputFile::openDescriptor(int held)
{
    int duplicate = -1;
    const int code = duplicateForWriting(held, duplicate, appends_);
    stream_.reset(duplicate);
    if (code)
        throwSystemError(name_, "cannot write", code);
    fd_ = stream_.get();
    const FileStatus status = statusOf(fd_, name_);
    if (status.kind == FileKind::Regular) {
        regular_ = true;
        inPlace_ = status.identity;
        lengthBefore_ = status.size;
        positionBefore_ = ::lseek(fd_, 0, SEEK_CUR);
    }
}

void OutputFile::openInPlace(const std::string& target, const FileStatus& existing)
{
    int code = 0;
    stream_.reset(openForWriting(target.c_str(), code));
    if (!stream_)
        throwSystemError(name_, "cannot open", code);
    fd_ = stream_.get();
    // A second writer waits for the first to finish instead of failing: each
    // then puts its whole content in turn, as two replacing renames would,
    // and the last one stays.
    if (const int failed = lockForWriting(fd_))
        throwSystemError(name_, "cannot lock", failed);
    const FileStatus status = statusOf(fd_, name_);
    if (status.identity != existing.identity)
        throwSystemError(name_, "cannot write", EAGAIN); // replaced between the check and the open
    way_ = Way::InPlace;
    kernelCopy_ = regular_ = true;
    lengthBefore_ = status.size;
    folder_ = directoryOf(target);
    int staged = -1;
    if (const int failed = createScratchFile(staged, stagingFolder_))
        throwCannotStage(failed);
    staged_.reset(staged);
}

OutputFile::~OutputFile()
{
    if (!committed_)
        cutBackOnFailure();
}

void OutputFile::cutBackOnFailure() noexcept
{
    if (fd_ < 0 || !lengthBefore_ || (way_ == Way::InPlace && oldBytesTouched_))
        return;
    FileStatus status;
    if (support::statusOf(fd_, status) == 0 && status.size > *lengthBefore_)
        (void)truncateFile(fd_, *lengthBefore_);
    if (positionBefore_ && *positionBefore_ >= 0)
        (void)::lseek(fd_, *positionBefore_, SEEK_SET);
}

void OutputFile::reserve(std::uint64_t size)
{
    reserved_ = size;
    switch (way_) {
    case Way::Replace:
        // Early news of a full disk, and one extent for the file; not needed.
        if (const int code = reserveSpace(fd_, 0, size, false); code && code != EOPNOTSUPP)
            throwSystemError(name_, "cannot write", code);
        return;
    case Way::InPlace:
        reserveInPlace(size);
        return;
    case Way::Stream:
        if (!lengthBefore_)
            return; // a device, pipe or terminal has no room to reserve
        {
            const std::uint64_t from
                = appends_ ? *lengthBefore_ : static_cast<std::uint64_t>(std::max<off_t>(*positionBefore_, 0));
            if (const int code = reserveSpace(fd_, from, size, true); code && code != EOPNOTSUPP)
                throwSystemError(name_, "cannot reserve space", code);
        }
        return;
    }
}

void OutputFile::reserveInPlace(std::uint64_t size)
{
    // Early news of a full disk or a size limit, before the content is
    // staged; the reservation made on commit decides. (Reserving now would
    // change the file's time, and the file may be one of the inputs.)
    std::uint64_t available = 0;
    if (size > *lengthBefore_ && availableSpace(folder_.empty() ? std::string(".") : folder_, available) == 0
        && available < size - *lengthBefore_)
        throwSystemError(name_, "cannot reserve space", ENOSPC);
    if (const int code = checkFileSizeLimit(size))
        throwSystemError(name_, "cannot reserve space", code);
    // Room for the staged copy; where it cannot be reserved, the free space
    // is compared, and where that cannot be told either, writing the copy
    // reports a full disk (still before the old content is touched).
    int code = reserveSpace(staged_.get(), 0, size, false);
    if (code == EOPNOTSUPP) {
        std::uint64_t available = 0;
        code = availableSpace(stagingFolder_, available) == 0 && available < size ? ENOSPC : 0;
    }
    if (code)
        throwCannotStage(code);
}

int OutputFile::writeDescriptor() noexcept
{
    if (way_ == Way::InPlace)
        return staged_.get();
    oldBytesTouched_ = true;
    return fd_;
}

void OutputFile::write(const void* data, std::size_t size)
{
    if (const int code = writeAll(writeDescriptor(), data, size))
        throwSystemError(name_, "cannot write", code);
}

void OutputFile::commit()
{
    switch (way_) {
    case Way::Replace:
        newFile_->replaceTarget(name_);
        break;
    case Way::InPlace:
        commitInPlace();
        break;
    case Way::Stream:
        if (const int code = regular_ ? syncFile(fd_) : 0; code && code != EINVAL)
            throwSystemError(name_, "cannot write", code);
        fd_ = -1;
        if (const int code = stream_.close())
            throwSystemError(name_, "cannot write", code);
        break;
    }
    committed_ = true;
}

void OutputFile::commitInPlace()
{
    // From the first old byte written over there is no way back: the signals
    // that would end the process wait for the copy to end, which leaves the
    // new content whole (only SIGKILL or a crash can stop it half way).
    const FatalSignalsHeld signalsWait;
    // The room the copy needs, taken now for good: a file system that cannot
    // reserve room is refused rather than risked. On failure the old file is
    // cut back to its length.
    if (const int code = reserveSpace(fd_, 0, reserved_, false))
        throwSystemError(name_, "cannot reserve space", code);
    oldBytesTouched_ = true;
    // The file was opened here and not written yet: its position is 0.
    ByteCopier copier(true);
    if (const auto failure = copier.copy(staged_.get(), 0, fd_, reserved_)) {
        const bool staging = failure->side == CopyFailure::Side::Source;
        throwDamaged(staging ? "cannot read its staged copy" : "cannot write", failure->code ? failure->code : EIO);
    }
    if (const int code = truncateFile(fd_, reserved_))
        throwDamaged("cannot write", code);
    if (const int code = syncFile(fd_); code && code != EINVAL)
        throwDamaged("cannot write", code);
    fd_ = -1;
    if (const int code = stream_.close())
        throwDamaged("cannot write", code);
    staged_.reset();
}

void OutputFile::throwCannotStage(int code) const
{
    throwSystemError(name_, "cannot stage its new content in the temporary folder " + stagingFolder_, code);
}

void OutputFile::throwDamaged(std::string_view action, int code) const
{
    std::string reason = "damaged: writing in place failed after it began (";
    reason.append(action).append(": ").append(systemReason(code)).append("); its old content is lost");
    throw FileError(name_, reason, code);
}

} // namespace support
