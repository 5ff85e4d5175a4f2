/*
 * Works out which file a path leads to and splits paths into folder and name, as text except where
 * links or permissions are looked up.
 */
#include "support/paths.h"

#include "support/file_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace support {

namespace {

constexpr int maxLinkHops = 40; // what the kernel allows before ELOOP

} // namespace

std::string resolveSymbolicLinks(const std::string& path)
{
    std::string current = path;
    // Up to 40 links are followed; the last round accepts a path that is no longer a link, and
    // otherwise the loop ends in ELOOP.
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current; // a missing file or a failed look-up is reported by the open that follows

        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
        // A completely filled buffer may hold a cut-off target, so the link is left unresolved.
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
            return current;
        std::string link(target, static_cast<std::size_t>(length));
        if (link.front() == '/') {
            current = std::move(link);
        } else {
            // A relative target counts from the link's own folder: music/a pointing to b becomes
            // music/b.
            const std::string folder = folderOf(current);
            current = (folder == "/" ? folder : folder + "/") + link;
        }
    }
    throw FileError::fromErrno(path, "cannot write", ELOOP);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // Skips repeated separators: a//b gives "a", while /b has nothing before the slash and gives
    // "/".
    const auto end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void requireWritable(const std::string& path, const std::string& name)
{
    // AT_EACCESS asks for the effective user, whose rights an open would use, rather than the real
    // one.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileError::fromErrno(name, "cannot write", errno);
}

} // namespace support
