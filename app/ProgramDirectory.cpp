/*
 * Finds the running program's directory by asking the system for its full path and cutting off the
 * file name.
 */
#include "ProgramDirectory.h"

#include <vector>

#include "system/Module.h"

std::string DirectoryOf(std::string_view path, std::string_view separators)
{
    // With "/" as separator, "/opt/app/run" gives last = 8, so nine characters remain:
    // "/opt/app/".
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string ProgramDirectory(std::int32_t bufferSize)
{
    if (bufferSize <= 0)
        return {};
    std::vector<char> path(static_cast<std::size_t>(bufferSize), '\0');
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // The call reports a cut path by filling the whole buffer.
    if (length == 0 || length >= path.size())
        return {};
    return DirectoryOf(std::string_view(path.data(), length));
}
