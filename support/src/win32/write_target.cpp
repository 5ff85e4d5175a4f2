#include "support/write_target.h"

#include <cerrno>

#include "support/file_error.h"
#include "support/unique_fd.h"
#include "win32_files.h"

namespace support {

std::string directoryOf(const std::string& path)
{
    const auto separator = path.find_last_of("\\/:");
    if (separator == std::string::npos)
        return {};
    return path.substr(0, separator + 1);
}

std::string resolveWriteTarget(const std::string& path, std::string_view displayName)
{
    // The full path, so that the temporary file is made beside the target
    // whatever the current folder is when it is renamed.
    DWORD length = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    std::string full(length, '\0');
    if (length != 0)
        length = ::GetFullPathNameA(path.c_str(), length, full.data(), nullptr);
    if (length == 0 || length >= full.size())
        throwSystemError(displayName, "cannot write", length == 0 ? errnoFromWin32(::GetLastError()) : ENAMETOOLONG);
    full.resize(length);
    return full;
}

std::optional<FileStatus> checkWriteTarget(const std::string& target, std::string_view displayName)
{
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throwSystemError(displayName, "cannot write", EISDIR);
    // A read-only file stays unchanged, even where it could be replaced.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throwSystemError(displayName, "cannot write", EACCES);
    int code = 0;
    const UniqueFd file(openDescriptor(target.c_str(), 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, code));
    FileStatus status;
    if (!file || statusOf(file.get(), status) != 0)
        status.kind = FileKind::Regular; // exists, but may not be opened: the write reports why
    return status;
}

bool folderLetsReplace(const std::string&, const FileStatus&)
{
    return true; // Windows folders have no sticky rule
}

} // namespace support
