/*
 * Builds the one-line messages that file errors carry and keeps the error number beside the text,
 * so that callers need not parse it.
 */
#include "support/file_error.h"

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

void throwSystemError(std::string_view path, std::string_view action, int code)
{
    // ENOSPC while writing out.wav reads "out.wav: cannot write: No space left on device".
    std::string reason(action);
    reason.append(": ").append(systemReason(code));
    throw FileError(path, reason, code);
}

} // namespace support
