#include "support/output_folder.h"

#include <cerrno>

#include "support/file_error.h"
#include "win32_files.h"

namespace support {

// Windows makes files by their full path: a name holds no separator (the
// caller sees to that) and creating a symbolic link takes a privilege that
// ordinary users lack, so the folder's path stands for it.
OutputFolder::OutputFolder(const std::string& path) : path_(path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwSystemError(path, "cannot open the folder", errnoFromWin32(::GetLastError()));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throwSystemError(path, "not a folder", ENOTDIR);
}

std::string OutputFolder::pathOf(const std::string& name) const
{
    return path_.ends_with('/') || path_.ends_with('\\') ? path_ + name : path_ + "\\" + name;
}

std::optional<FileStatus> OutputFolder::entry(const std::string& name) const
{
    const DWORD attributes = ::GetFileAttributesA(pathOf(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const int code = errnoFromWin32(::GetLastError());
        if (code == ENOENT)
            return std::nullopt;
        throwSystemError(pathOf(name), "cannot look at it", code);
    }
    FileStatus status;
    status.kind = attributes & FILE_ATTRIBUTE_REPARSE_POINT ? FileKind::Other
        : attributes & FILE_ATTRIBUTE_DIRECTORY             ? FileKind::Directory
                                                            : FileKind::Regular;
    return status;
}

} // namespace support
