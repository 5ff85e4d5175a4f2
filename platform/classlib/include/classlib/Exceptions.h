// The exceptions of the class library. Every one is a std::runtime_error whose what()
// is the message a user sees in the application's exception display.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) { }
    std::string Message() const { return what(); }
};

// The silent exception: it unwinds a handler and is dropped without a message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") { }
};

// An index outside a list: "List index out of bounds (N)".
class EListError : public Exception {
public:
    explicit EListError(int index);
    using Exception::Exception;
};

// A form description that cannot be read; the message names the file, the
// component and the property.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Throws EAbort.
[[noreturn]] void Abort();
