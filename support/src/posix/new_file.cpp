#include "support/new_file.h"

#include "fatal_signals.h"
#include "support/file_error.h"
#include "support/write_target.h"
#include "temporary_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace support {

namespace {
constexpr int kNameAttempts = 100;

std::string folderToOpen(const std::string& target)
{
    const std::string folder = directoryOf(target);
    return folder.empty() ? "." : folder;
}

// The file systems (and old kernels) that cannot make unnamed files say so
// in one of these ways.
bool unnamedFilesRefused(int code)
{
    return code == EOPNOTSUPP || code == EISDIR || code == EINVAL;
}

// A folder's entry is durable only once the folder itself is synced. File
// systems that cannot sync a folder say EINVAL; a folder that may not be
// opened for reading cannot be synced by this user and is left to the system.
void syncFolder(const std::string& target, const std::string& displayName)
{
    UniqueFd folder(::open(folderToOpen(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder && ::fsync(folder.get()) != 0 && errno != EINVAL && errno != EROFS)
        throwSystemError(displayName, "cannot sync its folder", errno);
}
} // namespace

NewFile::NewFile(const std::string& target, mode_t mode, Naming preferred, int& code)
    : target_(target), naming_(preferred)
{
    code = 0;
    if (naming_ == Naming::Unnamed) {
        file_.reset(::open(folderToOpen(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (file_)
            return;
        if (!unnamedFilesRefused(errno)) {
            code = errno;
            return;
        }
        naming_ = Naming::TemporaryName;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = temporaryNameFor(target_);
        file_.reset(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file_ || errno != EEXIST)
            break;
    }
    if (!file_) {
        code = errno;
        temporary_.clear();
        return;
    }
    removedOnSignal_ = std::make_unique<RemovedOnFatalSignal>(temporary_);
}

NewFile::~NewFile()
{
    file_.reset();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void NewFile::nameUnnamed(const std::string& displayName)
{
    // linkat through /proc names the open file; AT_EMPTY_PATH does the same
    // without /proc, but only for privileged processes.
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(target_);
        int result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT)
            result = ::linkat(file_.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (result == 0) {
            temporary_ = name;
            removedOnSignal_ = std::make_unique<RemovedOnFatalSignal>(temporary_);
            return;
        }
        if (errno != EEXIST)
            throwSystemError(displayName, "cannot name the new file", errno);
    }
    throwSystemError(displayName, "cannot name the new file", EEXIST);
}

void NewFile::replaceTarget(const std::string& displayName)
{
    if (::fsync(file_.get()) != 0)
        throwSystemError(displayName, "cannot write", errno);
    if (naming_ == Naming::Unnamed)
        nameUnnamed(displayName);
    if (const int code = file_.close())
        throwSystemError(displayName, "cannot write", code);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throwSystemError(displayName, "cannot replace", errno);
    temporary_.clear();
    removedOnSignal_.reset();
    syncFolder(target_, displayName);
}

} // namespace support
