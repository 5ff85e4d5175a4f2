#include "support/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "fatal_signals.h"
#include "support/file_error.h"
#include "support/output_folder.h"
#include "support/write_target.h"
#include "temporary_name.h"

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
// The new file has its name by now: a failure says so.
void syncFolder(int folder, const std::string& displayName)
{
    const UniqueFd readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable && ::fsync(readable.get()) != 0 && errno != EINVAL && errno != EROFS) {
        const int code = errno;
        throw FileError(displayName,
            "written, but cannot sync its folder: " + systemReason(code) + " (the new file may not survive a crash)",
            code);
    }
}
} // namespace

NewFile::NewFile(const std::string& target, mode_t mode, Naming preferred, int& code)
    : target_(target), naming_(preferred)
{
    code = 0;
    // Every name inside the folder is then short, however long its path.
    folder_.reset(::open(folderToOpen(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_) {
        code = errno;
        return;
    }
    leaf_ = target.substr(directoryOf(target).size());
    create(mode, code);
}

NewFile::NewFile(const OutputFolder& folder, const std::string& name, mode_t mode, Naming preferred, int& code)
    : target_(folder.pathOf(name)), leaf_(name), naming_(preferred)
{
    code = 0;
    folder_.reset(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0));
    if (!folder_) {
        code = errno;
        return;
    }
    create(mode, code);
}

void NewFile::create(mode_t mode, int& code)
{
    const long nameMax = ::fpathconf(folder_.get(), _PC_NAME_MAX);
    nameMax_ = nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
    if (leaf_.size() > nameMax_) {
        code = ENAMETOOLONG; // else found only by the rename, after the whole write
        return;
    }
    if (naming_ == Naming::Unnamed) {
        file_.reset(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (file_)
            return;
        if (!unnamedFilesRefused(errno)) {
            code = errno;
            return;
        }
        naming_ = Naming::TemporaryName;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = temporaryNameFor(leaf_, nameMax_);
        file_.reset(::openat(folder_.get(), temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file_ || errno != EEXIST)
            break;
    }
    if (!file_) {
        code = errno;
        temporary_.clear();
        return;
    }
    removedOnSignal_ = std::make_unique<RemovedOnFatalSignal>(folder_.get(), temporary_);
}

NewFile::~NewFile()
{
    file_.reset();
    if (!temporary_.empty())
        ::unlinkat(folder_.get(), temporary_.c_str(), 0);
}

void NewFile::nameUnnamed(const std::string& displayName)
{
    // linkat through /proc names the open file; AT_EMPTY_PATH does the same
    // without /proc, but only for privileged processes.
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(leaf_, nameMax_);
        int result = ::linkat(AT_FDCWD, self.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT)
            result = ::linkat(file_.get(), "", folder_.get(), name.c_str(), AT_EMPTY_PATH);
        if (result == 0) {
            temporary_ = name;
            removedOnSignal_ = std::make_unique<RemovedOnFatalSignal>(folder_.get(), temporary_);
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
    if (::renameat(folder_.get(), temporary_.c_str(), folder_.get(), leaf_.c_str()) != 0)
        throwSystemError(displayName, "cannot replace", errno);
    temporary_.clear();
    removedOnSignal_.reset();
    syncFolder(folder_.get(), displayName);
}

} // namespace support
