// Following symbolic links one at a time, as the output's checks do where
// the kernel's own lookup would hide what a link leads to.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string>

#include "support/write_target.h"

namespace support {

// Links followed for one name before giving up, as the kernel's own limit
// for one lookup.
constexpr int kMaxLinkHops = 40;

// The path the symbolic link `path` leads to (a relative target taken from
// the link's folder); nothing when `path` is missing or no link (`code` 0),
// or when the link cannot be read (`code` the errno value).
inline std::optional<std::string> followLink(const std::string& path, int& code)
{
    code = 0;
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return std::nullopt;
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
    if (length < 0) {
        code = errno;
        return std::nullopt;
    }
    const std::string target(link, static_cast<std::size_t>(length));
    return target.starts_with('/') ? target : directoryOf(path) + target;
}

} // namespace support
