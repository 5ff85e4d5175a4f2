/*
 * Opens a folder once and looks its entries up through that descriptor, so lookups stay with the
 * same folder even if its path is renamed; the path text serves to build names and error messages.
 */
#include "support/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "posix_status.h"
#include "support/file_error.h"

namespace support {

OutputFolder::OutputFolder(const std::string& path) : path_(path)
{
    folder_.reset(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_)
        throwSystemError(path, errno == ENOTDIR ? "not a folder" : "cannot open the folder", errno);
    // fpathconf gives -1 for no limit as well as for failure; both fall back to NAME_MAX.
    const long nameMax = ::fpathconf(folder_.get(), _PC_NAME_MAX);
    nameMax_ = nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
}

std::string OutputFolder::pathOf(const std::string& name) const
{
    // "out" and "out/" both give "out/a" for "a".
    return path_.ends_with('/') ? path_ + name : path_ + "/" + name;
}

std::optional<FileStatus> OutputFolder::entry(const std::string& name) const
{
    struct stat status;
    if (::fstatat(folder_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throwSystemError(pathOf(name), "cannot look at it", errno);
    }
    return statusFrom(status); // a link is of kind Other
}

} // namespace support
