// The library's boundary: arguments in, a boolean and a message out, and no
// exception past this point.
#include "splicor/strandle.h"

#include <new>
#include <string>

#include "join.h"

namespace {
thread_local std::string lastError;

void remember(const char* message) noexcept
{
    try {
        lastError = message;
    } catch (...) {
        lastError = "out of memory"; // short enough to need no allocation
    }
}
} // namespace

bool Strandle(const char* outputPath, const char** inputPaths, std::int32_t inputCount)
{
    try {
        lastError.clear();
        splicor::join(outputPath, inputPaths, inputCount);
        return true;
    } catch (const std::bad_alloc&) {
        remember("out of memory");
    } catch (const std::exception& failure) {
        remember(failure.what());
    } catch (...) {
        remember("unexpected failure");
    }
    return false;
}

const char* StrandleError()
{
    return lastError.c_str();
}
