#include "support/file_error.h"

#include <cstring>

namespace support {

namespace {

std::string joined(std::string_view name, std::string_view reason)
{
    std::string message;
    message.reserve(name.size() + 2 + reason.size());
    message.append(name).append(": ").append(reason);
    return message;
}

} // namespace

FileError::FileError(std::string_view name, std::string_view reason)
    : std::runtime_error(joined(name, reason))
{
}

FileError FileError::fromErrno(std::string_view name, std::string_view action, int errorNumber)
{
    return FileError(name, joined(action, systemReason(errorNumber)));
}

std::string systemReason(int errorNumber)
{
    char buffer[256];
    // The GNU strerror_r returns either buffer or a static string; both are fine to copy.
    return strerror_r(errorNumber, buffer, sizeof buffer);
}

} // namespace support
