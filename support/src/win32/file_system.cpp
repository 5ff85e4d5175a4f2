/*
 * Carries out file operations on C runtime descriptors by calling Win32 on the handles behind
 * them. Failures are turned into errno codes, so callers deal with the same values as on a POSIX
 * system, and systemReason puts those in words. Depending on the function, the code is the return
 * value or goes into `code` beside a result of -1. Operations without a counterpart here report a
 * fixed code, give an empty result or succeed without doing anything.
 */
#include "support/file_system.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "support/file_error.h"
#include "temporary_name.h"
#include "win32_files.h"

namespace support {

namespace {

// Win32 counts a transfer in 32 bits, so a request is capped at 1 GiB. A larger one is done in
// part, and the caller has to go on from the count it gets.
constexpr DWORD kLargestTransfer = 1u << 30;
constexpr std::int64_t kEpochIn1601Ticks = 116444736000000000; // 1970-01-01 in 100 ns since 1601

// The descriptor goes on owning the handle, so the result must not be closed by itself. A
// descriptor that is not open gives INVALID_HANDLE_VALUE.
HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

std::uint64_t joined(DWORD high, DWORD low)
{
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined. A high
    // part of 1 and a low part of 0 give 4294967296.
    return static_cast<std::uint64_t>(high) << 32 | low;
}

OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED position {};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// Moves the end of the file either way and leaves the file pointer where it is.
int setLength(HANDLE file, std::uint64_t length)
{
    FILE_END_OF_FILE_INFO end {};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) ? 0
                                                                                   : errnoFromWin32(::GetLastError());
}

} // namespace

// Several Win32 errors share one code, and an unlisted one becomes EIO. Callers here depend on
// some of these: createScratchFile tries again on EEXIST, and isOutOfSpace knows a full disk by
// ENOSPC.
int errnoFromWin32(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return EOPNOTSUPP;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        return EIO;
    }
}

// On success the descriptor owns the handle, and closing it closes both; `code` is then 0. On
// failure the result is -1 and nothing stays open.
int openDescriptor(const char* path, DWORD access, DWORD disposition, DWORD flags, int& code)
{
    SECURITY_ATTRIBUTES notInherited {sizeof notInherited, nullptr, FALSE};
    // Sharing everything lets others read, write, rename or delete the file while it is open here.
    // Without the delete flag, replacing an open file would fail.
    const HANDLE file = ::CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &notInherited, disposition, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        code = errnoFromWin32(::GetLastError());
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
    // This failure comes from the C runtime, so its code is in errno, taken before CloseHandle can
    // run.
    code = fd < 0 ? errno : 0;
    if (fd < 0)
        ::CloseHandle(file);
    return fd;
}

int openForReading(const char* path, int& code)
{
    // Backup semantics open a folder too, so that it is reported as one.
    return openDescriptor(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, code);
}

// A missing file is an error and is not created; an existing one keeps its content.
int openForWriting(const char* path, int& code)
{
    return openDescriptor(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, code);
}

int statusOf(int fd, FileStatus& status)
{
    const HANDLE file = handleOf(fd);
    if (file == INVALID_HANDLE_VALUE)
        return EBADF;
    // Cleared first, because pipes, devices and unknown types return early and fill in no size,
    // identity or time.
    status = {};
    switch (::GetFileType(file)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        status.kind = FileKind::Pipe;
        return 0;
    case FILE_TYPE_CHAR:
        status.kind = FileKind::CharacterDevice;
        return 0;
    default:
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info))
        return errnoFromWin32(::GetLastError());
    const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    status.kind = folder ? FileKind::Directory : FileKind::Regular;
    status.size = joined(info.nFileSizeHigh, info.nFileSizeLow);
    // The volume's serial number and the file's index on it together tell whether two paths lead
    // to the same file.
    status.identity = {info.dwVolumeSerialNumber, joined(info.nFileIndexHigh, info.nFileIndexLow)};
    const auto ticks
        = static_cast<std::int64_t>(joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    // One second after 1970 began is 10000000 ticks past the epoch, or 1000000000 ns. The ticks
    // are signed, so earlier times come out negative.
    status.modifiedNs = (ticks - kEpochIn1601Ticks) * 100;
    // Only the read-only attribute is looked at, not the access control list.
    status.permissions = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? 0444 : 0666;
    return 0;
}

// With an offset the read starts there; with null it goes on from the file pointer. Windows moves
// that pointer in both cases, unlike pread. The result is the count read, 0 at the end and -1 on
// failure.
std::int64_t readSome(int fd, void* data, std::size_t size, const std::uint64_t* offset, int& code)
{
    OVERLAPPED position = at(offset ? *offset : 0);
    DWORD done = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(size, kLargestTransfer));
    code = 0;
    if (::ReadFile(handleOf(fd), data, want, &done, offset ? &position : nullptr))
        return done;
    const DWORD error = ::GetLastError();
    // A read at an offset past the end fails with an error on Windows, where one from the file
    // pointer succeeds with 0 bytes; both come out as 0 here.
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE)
        return 0; // the end of the file, or of a pipe whose writer closed it
    code = errnoFromWin32(error);
    return -1;
}

// Follows readSome in how it takes the offset and caps the size, but has no error that counts as
// an end: a closed pipe gives -1 and EPIPE.
std::int64_t writeSome(int fd, const void* data, std::size_t size, const std::uint64_t* offset, int& code)
{
    OVERLAPPED position = at(offset ? *offset : 0);
    DWORD done = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(size, kLargestTransfer));
    code = 0;
    if (::WriteFile(handleOf(fd), data, want, &done, offset ? &position : nullptr))
        return done;
    code = errnoFromWin32(::GetLastError());
    return -1;
}

// Copies nothing and leaves the offset as it was; ENOSYS tells the caller to copy some other way.
std::int64_t copyRange(int, std::uint64_t&, int, std::size_t, int& code)
{
    code = ENOSYS;
    return -1;
}

int syncFile(int fd)
{
    return ::FlushFileBuffers(handleOf(fd)) ? 0 : errnoFromWin32(::GetLastError());
}

int truncateFile(int fd, std::uint64_t length)
{
    return setLength(handleOf(fd), length);
}

int reserveSpace(int fd, std::uint64_t from, std::uint64_t length, bool keepSize)
{
    // Moving the end is the means of reserving here, so room cannot be had without a change of
    // size.
    if (keepSize)
        return EOPNOTSUPP;
    // Setting the end allocates the room, and reports a full disk now.
    FileStatus status;
    if (const int code = statusOf(fd, status))
        return code;
    // The file grows but does not shrink: at a size of 100, 50 bytes from 80 set it to 130, and 50
    // from 0 change nothing.
    return from + length > status.size ? setLength(handleOf(fd), from + length) : 0;
}

int startBlockingReads(int, FileKind)
{
    return 0; // files and pipes open with blocking reads
}

std::optional<int> heldDescriptor(std::string_view)
{
    return std::nullopt;
}

int duplicateForWriting(int, int&, bool&)
{
    return EBADF;
}

int lockForWriting(int fd)
{
    // Windows locks are mandatory: a lock over the content would fail the
    // readers too. Writers lock one byte far beyond any content instead.
    OVERLAPPED farBeyond = at(~std::uint64_t {0} - 1);
    return ::LockFileEx(handleOf(fd), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &farBeyond) ? 0
                                                                                    : errnoFromWin32(::GetLastError());
}

int createScratchFile(int& fd, std::string& folder)
{
    char temporary[MAX_PATH + 1];
    const DWORD length = ::GetTempPathA(sizeof temporary, temporary);
    // A result above the buffer's size is the length Windows would need, not a path it wrote.
    if (length == 0 || length > MAX_PATH)
        return ENOENT;
    folder.assign(temporary, length);
    int code = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The folder ends in a backslash, so the name is simply appended. CREATE_NEW refuses an
        // existing file, and each attempt asks for a new name. Windows deletes the file once its
        // last handle is closed.
        fd = openDescriptor(temporaryNameFor(folder + "scratch").c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, code);
        if (fd >= 0 || code != EEXIST)
            break;
    }
    return code;
}

// Gives the bytes open to the calling user, which a quota can make fewer than the disk has free.
// On failure `bytes` is left alone.
int availableSpace(const std::string& folder, std::uint64_t& bytes)
{
    ULARGE_INTEGER available {};
    if (!::GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr))
        return errnoFromWin32(::GetLastError());
    bytes = available.QuadPart;
    return 0;
}

int checkFileSizeLimit(std::uint64_t)
{
    return 0; // Windows has no file size limit
}

bool isOutOfSpace(int code)
{
    return code == ENOSPC;
}

std::string systemReason(int code)
{
    // The C runtime's words differ from Linux's for some codes, and it has
    // none for the POSIX codes it lacks.
    static constexpr std::pair<int, const char*> kReasons[] = {
        {EPERM, "Operation not permitted"},
        {ENOENT, "No such file or directory"},
        {EIO, "Input/output error"},
        {EBADF, "Bad file descriptor"},
        {EAGAIN, "Resource temporarily unavailable"},
        {ENOMEM, "Cannot allocate memory"},
        {EACCES, "Permission denied"},
        {EEXIST, "File exists"},
        {EXDEV, "Invalid cross-device link"},
        {ENOTDIR, "Not a directory"},
        {EISDIR, "Is a directory"},
        {EINVAL, "Invalid argument"},
        {EFBIG, "File too large"},
        {ENOSPC, "No space left on device"},
        {EROFS, "Read-only file system"},
        {EPIPE, "Broken pipe"},
        {ENAMETOOLONG, "File name too long"},
        {ENOSYS, "Function not implemented"},
        {ELOOP, "Too many levels of symbolic links"},
        {EOPNOTSUPP, "Operation not supported"},
    };
    for (const auto& [known, reason] : kReasons) {
        if (known == code)
            return reason;
    }
    char buffer[256];
    return ::strerror_s(buffer, sizeof buffer, code) == 0 ? buffer : "Unknown error " + std::to_string(code);
}

void reportFileSizeLimitAsError()
{
    // Windows has no file size limit signal.
}

} // namespace support
