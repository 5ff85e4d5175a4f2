#include "support/replacing_file.h"

#include "support/fd_io.h"
#include "support/file_error.h"
#include "support/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace support {

namespace {

constexpr std::size_t maxNameStem = 200; // keeps the temporary's name below NAME_MAX
constexpr int maxNameAttempts = 100;

// A name that no other writer is likely to pick; O_EXCL settles the rest.
std::string temporaryName(const std::string& folder, const std::string& fileName, int attempt)
{
    static thread_local unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%x.%lx.%x.tmp", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned long>(now.tv_nsec) ^ static_cast<unsigned long>(attempt), ++counter);
    return folder + "/." + fileName.substr(0, maxNameStem) + suffix;
}

bool isPermissionFailure(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}

} // namespace

std::optional<ReplacingFile> ReplacingFile::create(const std::string& target)
{
    const std::string targetPath = resolveSymbolicLinks(target);

    struct stat status;
    const bool exists = ::stat(targetPath.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        throw FileError::fromErrno(target, "cannot create", errno);
    if (exists) {
        if (S_ISDIR(status.st_mode))
            throw FileError::fromErrno(target, "cannot write", EISDIR);
        if (!S_ISREG(status.st_mode))
            return std::nullopt;
        requireWritable(targetPath, target);
    }

    const std::string folder = folderOf(targetPath);
    const std::string fileName = fileNameOf(targetPath);
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        std::string temporaryPath = temporaryName(folder, fileName, attempt);
        UniqueFd fd(::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd.valid()) {
            if (errno == EEXIST)
                continue;
            if (exists && isPermissionFailure(errno))
                return std::nullopt;
            throw FileError::fromErrno(target, "cannot create", errno);
        }
        ReplacingFile file(target, targetPath, std::move(temporaryPath), std::move(fd));
        if (exists && ::fchmod(file.fd(), status.st_mode & 07777) != 0)
            throw FileError::fromErrno(target, "cannot create", errno);
        return file;
    }
    throw FileError::fromErrno(target, "cannot create", EEXIST);
}

ReplacingFile::ReplacingFile(std::string name, std::string targetPath, std::string temporaryPath, UniqueFd fd)
    : name_(std::move(name))
    , targetPath_(std::move(targetPath))
    , temporaryPath_(std::move(temporaryPath))
    , fd_(std::move(fd))
{
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : name_(std::move(other.name_))
    , targetPath_(std::move(other.targetPath_))
    , temporaryPath_(std::exchange(other.temporaryPath_, {}))
    , fd_(std::move(other.fd_))
{
}

ReplacingFile::~ReplacingFile()
{
    fd_.reset();
    if (!temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
}

void ReplacingFile::commit()
{
    closeChecked(fd_, name_);
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        throw FileError::fromErrno(name_, "cannot write", errno);
    temporaryPath_.clear();
}

void replaceFileContent(const std::string& target, std::span<const std::byte> bytes)
{
    if (auto file = ReplacingFile::create(target)) {
        writeAll(file->fd(), bytes, target);
        file->commit();
    } else {
        writeInPlace(target, bytes);
    }
}

} // namespace support
