// The POSIX status of a file in the platform-neutral form.
#pragma once

#include "support/file_system.h"

#include <sys/stat.h>

namespace support {

FileStatus statusFrom(const struct stat& status);

} // namespace support
