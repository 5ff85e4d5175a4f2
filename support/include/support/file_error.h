// Errors about a named file, worded for the person who named it:
// "path: reason", where a system failure's reason is "action: strerror".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace support {

class FileError : public std::runtime_error {
public:
    // `code` is the errno value behind the failure, 0 when it has none.
    FileError(std::string_view path, std::string_view reason, int code = 0);

    int code() const noexcept { return code_; }

private:
    int code_;
};

// The system's text for an errno value, e.g. "No such file or directory".
std::string systemReason(int code);

// Throws FileError "path: action: <system reason>", e.g.
// "out.wav: cannot write: No space left on device".
[[noreturn]] void throwSystemError(std::string_view path, std::string_view action, int code);

} // namespace support
