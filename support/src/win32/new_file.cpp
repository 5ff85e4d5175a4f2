#include "support/new_file.h"

#include <cerrno>

#include "fatal_signals.h"
#include "support/file_error.h"
#include "support/file_system.h"
#include "support/output_folder.h"
#include "temporary_name.h"
#include "win32_files.h"

namespace support {

namespace {
constexpr int kNameAttempts = 100;
} // namespace

// Windows has no unnamed files: the new file always has a temporary name
// beside the target. The mode is left to the folder's ACL.
NewFile::NewFile(const std::string& target, mode_t, Naming, int& code) : target_(target), naming_(Naming::TemporaryName)
{
    code = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = temporaryNameFor(target_);
        file_.reset(
            openDescriptor(temporary_.c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, code));
        if (file_ || code != EEXIST)
            break;
    }
    if (!file_)
        temporary_.clear();
}

NewFile::NewFile(const OutputFolder& folder, const std::string& name, mode_t mode, Naming preferred, int& code)
    : NewFile(folder.pathOf(name), mode, preferred, code)
{
}

NewFile::~NewFile()
{
    file_.reset();
    if (!temporary_.empty())
        ::DeleteFileA(temporary_.c_str());
}

void NewFile::nameUnnamed(const std::string&)
{
}

void NewFile::keepAttributesOf(const FileStatus&, const std::string&)
{
    // ReplaceFileA keeps the replaced file's attributes and ACL.
}

void NewFile::replaceTarget(const std::string& displayName)
{
    if (const int code = syncFile(file_.get()))
        throwSystemError(displayName, "cannot write", code);
    if (const int code = file_.close())
        throwSystemError(displayName, "cannot write", code);
    // ReplaceFileA keeps an existing target's attributes and ACL; a new
    // target is the temporary file moved, through to the disk.
    const bool replaced = ::ReplaceFileA(target_.c_str(), temporary_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                              nullptr, nullptr)
        || (::GetLastError() == ERROR_FILE_NOT_FOUND
            && ::MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    if (!replaced)
        throwSystemError(displayName, "cannot replace", errnoFromWin32(::GetLastError()));
    temporary_.clear();
}

} // namespace support
