// Which file a path or descriptor reaches, however it is named: the same
// device and inode (on Windows: volume and file index) mean the same file,
// hard links and /proc names included.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace support {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity identityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace support
