#include "support/write_target.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "posix_status.h"
#include "support/file_error.h"
#include "symbolic_links.h"

namespace support {

namespace {

// CAP_FOWNER in the effective set: the privilege that passes the sticky
// folder's rule (root has it, unless dropped).
bool mayActAsAnyOwner()
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return ::geteuid() == 0;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// The links of /proc/<pid>/fd name a file by the path it had, or by none (a
// deleted or memory file): writing there would make some other file. The
// resolved target must be the file that `path` opens, when it opens one.
const std::string& sameFileOrThrow(const std::string& path, const std::string& target, std::string_view displayName)
{
    struct stat named, reached;
    if (target != path && ::stat(path.c_str(), &named) == 0
        && (::stat(target.c_str(), &reached) != 0 || identityOf(named) != identityOf(reached)))
        throw FileError(
            displayName, "cannot write: the file it names has no path of its own (deleted, or in memory only)");
    return target;
}
} // namespace

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

std::string resolveWriteTarget(const std::string& path, std::string_view displayName)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        int code = 0;
        auto next = followLink(current, code);
        if (code)
            throwSystemError(displayName, "cannot follow link", code);
        if (!next)
            return sameFileOrThrow(path, current, displayName); // missing or not a link: the open reports problems
        current = std::move(*next);
    }
    throwSystemError(displayName, "cannot follow link", ELOOP);
}

std::optional<FileStatus> checkWriteTarget(const std::string& target, std::string_view displayName)
{
    struct stat status;
    if (::stat(target.c_str(), &status) != 0) {
        // A path longer than the system takes names no file that could be
        // opened again (the new file would be made relative to its folder).
        if (errno == ENAMETOOLONG)
            throwSystemError(displayName, "cannot create", errno);
        return std::nullopt; // missing; the creation reports other problems
    }
    if (S_ISDIR(status.st_mode))
        throwSystemError(displayName, "cannot write", EISDIR);
    if (S_ISSOCK(status.st_mode)) // a socket cannot be opened by a name, only connected to
        throw FileError(displayName, "cannot write: it is a socket, not a file", ENXIO);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throwSystemError(displayName, "cannot write", errno);
    return statusFrom(status);
}

bool folderLetsReplace(const std::string& target, const FileStatus& existing)
{
    const std::string folderPath = directoryOf(target);
    struct stat folder;
    if (::stat(folderPath.empty() ? "." : folderPath.c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX))
        return true;
    const uid_t user = ::geteuid();
    return user == existing.owner || user == folder.st_uid || mayActAsAnyOwner();
}

} // namespace support
