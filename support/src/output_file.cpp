#include "support/output_file.h"

#include "support/file_error.h"
#include "support/io.h"
#include "support/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace support {

namespace {

// The descriptor that names like /dev/stdout stand for. They are written
// through the descriptor itself: opening the name anew would truncate or
// replace the file behind it, and lose its position.
std::optional<int> heldDescriptor(std::string_view path)
{
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        if (!path.starts_with(prefix) || path.size() == prefix.size())
            continue;
        const std::string_view digits = path.substr(prefix.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
        if (error == std::errc() && end == digits.data() + digits.size())
            return fd;
    }
    return std::nullopt;
}

bool folderRefusesNewFiles(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}

struct stat statusOf(int fd, const std::string& name)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        throwSystemError(name, "cannot write", errno);
    return status;
}

} // namespace

OutputFile::OutputFile(const std::string& path, NewFile::Naming naming) : name_(path)
{
    if (const auto held = heldDescriptor(path)) {
        openDescriptor(*held);
        return;
    }

    // Checked through the path as given, before any link is resolved by hand:
    // a device or a pipe is written where it is.
    const auto existing = checkWriteTarget(path, name_);
    if (existing && !S_ISREG(existing->st_mode)) {
        stream_.reset(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
        if (!stream_)
            throwSystemError(name_, "cannot open", errno);
        fd_ = stream_.get();
        return;
    }

    const std::string target = resolveWriteTarget(path, name_);
    const mode_t mode = existing ? existing->st_mode & 07777 : 0666;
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
        // The replacement keeps the file's owner (where allowed) and its
        // permission bits, which the umask cut at creation.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())
            (void)::fchown(fd_, existing->st_uid, existing->st_gid);
        if (::fchmod(fd_, mode) != 0)
            throwSystemError(name_, "cannot set permissions", errno);
    }
}

void OutputFile::openDescriptor(int held)
{
    const int flags = ::fcntl(held, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        throwSystemError(name_, "cannot write", EBADF);
    // A duplicate shares the file offset and O_APPEND with the original.
    stream_.reset(::fcntl(held, F_DUPFD_CLOEXEC, 0));
    if (!stream_)
        throwSystemError(name_, "cannot write", errno);
    fd_ = stream_.get();
    const struct stat status = statusOf(fd_, name_);
    if (S_ISREG(status.st_mode)) {
        regular_ = true;
        inPlace_ = identityOf(status);
        lengthBefore_ = status.st_size;
        positionBefore_ = ::lseek(fd_, 0, SEEK_CUR);
    }
}

void OutputFile::openInPlace(const std::string& target, const struct stat& existing)
{
    stream_.reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (!stream_)
        throwSystemError(name_, "cannot open", errno);
    fd_ = stream_.get();
    const struct stat status = statusOf(fd_, name_);
    if (identityOf(status) != identityOf(existing))
        throwSystemError(name_, "cannot write", EAGAIN); // replaced between the check and the open
    way_ = Way::InPlace;
    kernelCopy_ = regular_ = true;
    inPlace_ = identityOf(status);
    lengthBefore_ = status.st_size;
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
    struct stat status;
    if (::fstat(fd_, &status) == 0 && status.st_size > *lengthBefore_)
        (void)::ftruncate(fd_, *lengthBefore_);
    if (positionBefore_ && *positionBefore_ >= 0)
        (void)::lseek(fd_, *positionBefore_, SEEK_SET);
}

void OutputFile::reserve(std::uint64_t size)
{
    reserved_ = size;
    const auto length = static_cast<off_t>(size);
    switch (way_) {
    case Way::Replace:
        // Early news of a full disk, and one extent for the file; not needed.
        if (::fallocate(fd_, 0, 0, length) != 0 && errno != EOPNOTSUPP)
            throwSystemError(name_, "cannot write", errno);
        return;
    case Way::InPlace:
        // Without a reservation a full disk would strike after the old
        // bytes are overwritten, so a file system that cannot reserve is refused.
        if (::fallocate(fd_, 0, 0, length) != 0)
            throwSystemError(name_, "cannot reserve space", errno);
        return;
    case Way::Stream:
        if (!lengthBefore_)
            return; // a device, pipe or terminal has no room to reserve
        {
            const off_t from = ::fcntl(fd_, F_GETFL) & O_APPEND ? *lengthBefore_ : std::max<off_t>(*positionBefore_, 0);
            if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, from, length) != 0 && errno != EOPNOTSUPP)
                throwSystemError(name_, "cannot reserve space", errno);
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
        if (way_ == Way::InPlace && ::ftruncate(fd_, static_cast<off_t>(reserved_)) != 0)
            throwSystemError(name_, "cannot write", errno);
        if (regular_ && ::fsync(fd_) != 0 && errno != EINVAL)
            throwSystemError(name_, "cannot write", errno);
        fd_ = -1;
        if (const int code = stream_.close())
            throwSystemError(name_, "cannot write", code);
    }
    committed_ = true;
}

} // namespace support
