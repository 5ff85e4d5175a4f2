// Which file a path or descriptor reaches, however it is named: the same
// device and inode mean the same file, hard links and /proc names included.
#pragma once

#include <sys/stat.h>

namespace support {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity identityOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

} // namespace support
