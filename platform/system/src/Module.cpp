/*
 * Finds the running program's path through Linux's /proc/self/exe link and returns it in the form
 * the Windows call promises.
 */
#include "system/Module.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// The whole path, however long; empty when the link cannot be read.
std::string ReadOwnPath()
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without an error, so only a result shorter than the buffer is
        // surely whole. A 256-byte answer in 256 bytes is read again with 512.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}
} // namespace

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size)
{
    if (module != nullptr || buffer == nullptr || size == 0)
        return 0;
    const std::string path = ReadOwnPath();
    if (path.empty())
        return 0;
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return copied < path.size() ? size : static_cast<DWORD>(copied);
}
