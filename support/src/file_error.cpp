#include "support/file_error.h"

#include <cstring>

namespace support {

namespace {
std::string joined(std::string_view path, std::string_view reason)
{
    std::string message;
    message.reserve(path.size() + 2 + reason.size());
    message.append(path).append(": ").append(reason);
    return message;
}
} // namespace

FileError::FileError(std::string_view path, std::string_view reason, int code)
    : std::runtime_error(joined(path, reason)), code_(code)
{
}

std::string systemReason(int code)
{
    // The GNU strerror_r is thread-safe and may return a static string
    // instead of filling the buffer.
    char buffer[256];
    return strerror_r(code, buffer, sizeof buffer);
}

void throwSystemError(std::string_view path, std::string_view action, int code)
{
    std::string reason(action);
    reason.append(": ").append(systemReason(code));
    throw FileError(path, reason, code);
}

} // namespace support
