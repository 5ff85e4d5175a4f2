// The system's file calls, as the rest of the program needs them. One
// implementation per platform (src/posix/, src/win32/); callers see only this.
// Files are numbered descriptors everywhere: on Windows the C runtime's,
// opened in binary mode and not inherited by child processes. Functions
// returning int return 0 or an errno value; failure reasons read as on Linux.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/file_identity.h"

namespace support {

enum class FileKind { Regular, Directory, Pipe, CharacterDevice, BlockDevice, Socket, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
    FileIdentity identity;
    std::int64_t modifiedNs = 0; // last modification, nanoseconds since the epoch
    std::uint32_t permissions = 0; // POSIX permission bits (07777)
    std::uint32_t owner = 0; // POSIX user and group ids
    std::uint32_t group = 0;
};

// Opens an existing file for reading without waiting on a FIFO; a folder
// opens too, so that its kind can be reported. Returns the descriptor, or
// -1 with the errno value in `code`.
int openForReading(const char* path, int& code);

// Opens an existing file for writing, neither truncated nor created.
int openForWriting(const char* path, int& code);

int statusOf(int fd, FileStatus& status);

// One read or write of up to `size` bytes, at `offset` when given, else at
// the file position (which a positioned transfer leaves alone on POSIX).
// Returns the count, or -1 with the errno value in `code`.
std::int64_t readSome(int fd, void* data, std::size_t size, const std::uint64_t* offset, int& code);
std::int64_t writeSome(int fd, const void* data, std::size_t size, const std::uint64_t* offset, int& code);

// Copies inside the kernel from `in` at `offset` (advanced) to `out` at its
// position; ENOSYS where the system has no such copy.
std::int64_t copyRange(int in, std::uint64_t& offset, int out, std::size_t size, int& code);

int syncFile(int fd);
int truncateFile(int fd, std::uint64_t length);

// Makes room for `length` bytes from `from`; with `keepSize` the file's
// length stays (EOPNOTSUPP where that cannot be done).
int reserveSpace(int fd, std::uint64_t from, std::uint64_t length, bool keepSize);

// A named pipe opened for reading without waiting: waits for a writer, then
// makes reads block. Other files only switch to blocking reads.
int startBlockingReads(int fd, FileKind kind);

// The descriptor of this process that `path` reaches, where the system has
// such names: the N of /dev/fd/N or /proc/self/fd/N however spelt, links
// such as /dev/stdout included (open or not); else a standard descriptor
// open for writing that holds the very file `path` names (the same device
// and inode). Writing it then means writing through that descriptor.
std::optional<int> heldDescriptor(std::string_view path);

// A duplicate of a held descriptor that the process may write, and whether
// it appends; EBADF when it is open for reading only.
int duplicateForWriting(int held, int& duplicate, bool& appends);

// Takes an exclusive lock on the open file `fd` (opened for writing) until
// it is closed, waiting while another writer holds it. The lock belongs to
// the open file, not to the process, and binds only writers that ask for it:
// readers go on reading.
int lockForWriting(int fd);

// A file to read and write in the system's temporary folder ($TMPDIR, else
// /tmp; on Windows the user's temporary folder), that vanishes when it is
// closed or the process ends. `folder` receives that folder, for messages.
int createScratchFile(int& fd, std::string& folder);

// The bytes the file system holding `folder` has free for this user.
int availableSpace(const std::string& folder, std::uint64_t& bytes);

// EFBIG when a file of `size` bytes would pass the process's file size limit.
int checkFileSizeLimit(std::uint64_t size);

// The failure means the output's disk or quota is full.
bool isOutOfSpace(int code);

// A write past the process's file size limit fails with EFBIG instead of
// ending the process, where the system has such a limit.
void reportFileSizeLimitAsError();

} // namespace support
