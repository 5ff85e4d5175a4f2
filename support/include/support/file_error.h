// Failures of file operations, as messages a person can read: the file's name
// as the caller gave it, then the reason.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace support {

class FileError : public std::runtime_error {
public:
    // "name: reason"
    FileError(std::string_view name, std::string_view reason);

    // "name: action: <the system's text for errorNumber>", e.g.
    // "out.wav: cannot write: No space left on device".
    static FileError fromErrno(std::string_view name, std::string_view action, int errorNumber);
};

// The system's text for an errno value ("No such file or directory").
std::string systemReason(int errorNumber);

} // namespace support
