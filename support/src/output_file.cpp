#include "support/output_file.h"

#include "support/file_error.h"
#include "support/file_system.h"
#include "support/io.h"
#include "support/write_target.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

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
    if (existing) {
        if (const int code = keepOwnerAndPermissions(fd_, *existing))
            throwSystemError(name_, "cannot set permissions", code);
    }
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
    const FileStatus status = statusOf(fd_, name_);
    if (status.identity != existing.identity)
        throwSystemError(name_, "cannot write", EAGAIN); // replaced between the check and the open
    way_ = Way::InPlace;
    kernelCopy_ = regular_ = true;
    inPlace_ = status.identity;
    lengthBefore_ = status.size;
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
        // Without a reservation a full disk would strike after the old
        // bytes are overwritten, so a file system that cannot reserve is refused.
        if (const int code = reserveSpace(fd_, 0, size, false))
            throwSystemError(name_, "cannot reserve space", code);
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

int OutputFile::writeDescriptor() noexcept
{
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
    if (way_ == Way::Replace) {
        newFile_->replaceTarget(name_);
    } else {
        if (const int code = way_ == Way::InPlace ? truncateFile(fd_, reserved_) : 0)
            throwSystemError(name_, "cannot write", code);
        if (const int code = regular_ ? syncFile(fd_) : 0; code && code != EINVAL)
            throwSystemError(name_, "cannot write", code);
        fd_ = -1;
        if (const int code = stream_.close())
            throwSystemError(name_, "cannot write", code);
    }
    committed_ = true;
}

} // namespace support
