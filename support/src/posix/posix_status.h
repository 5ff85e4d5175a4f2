// The POSIX status of a file in the platform-neutral form.
#pragma once

#include <sys/stat.h>

#include "support/file_system.h"

namespace support {

FileStatus statusFrom(const struct stat& status);

} // namespace support
