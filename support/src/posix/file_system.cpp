#include "support/file_system.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "posix_status.h"
#include "support/file_error.h"
#include "support/write_target.h"
#include "symbolic_links.h"

namespace support {

namespace {

FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

int openedOr(int fd, int& code)
{
    code = fd < 0 ? errno : 0;
    return fd;
}

std::int64_t transferred(ssize_t n, int& code)
{
    code = n < 0 ? errno : 0;
    return n;
}

} // namespace

FileStatus statusFrom(const struct stat& status)
{
    return {kindOf(status.st_mode), static_cast<std::uint64_t>(status.st_size), identityOf(status),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
        static_cast<std::uint32_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
}

int openForReading(const char* path, int& code)
{
    // O_NONBLOCK keeps a FIFO from stalling the caller.
    return openedOr(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), code);
}

int openForWriting(const char* path, int& code)
{
    return openedOr(::open(path, O_WRONLY | O_CLOEXEC), code);
}

int statusOf(int fd, FileStatus& status)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errno;
    status = statusFrom(info);
    return 0;
}

std::int64_t readSome(int fd, void* data, std::size_t size, const std::uint64_t* offset, int& code)
{
    return transferred(offset ? ::pread(fd, data, size, static_cast<off_t>(*offset)) : ::read(fd, data, size), code);
}

std::int64_t writeSome(int fd, const void* data, std::size_t size, const std::uint64_t* offset, int& code)
{
    return transferred(offset ? ::pwrite(fd, data, size, static_cast<off_t>(*offset)) : ::write(fd, data, size), code);
}

std::int64_t copyRange(int in, std::uint64_t& offset, int out, std::size_t size, int& code)
{
    auto position = static_cast<off_t>(offset);
    const ssize_t copied = ::copy_file_range(in, &position, out, nullptr, size, 0);
    offset = static_cast<std::uint64_t>(position);
    return transferred(copied, code);
}

int syncFile(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int truncateFile(int fd, std::uint64_t length)
{
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0 ? 0 : errno;
}

int reserveSpace(int fd, std::uint64_t from, std::uint64_t length, bool keepSize)
{
    const int mode = keepSize ? FALLOC_FL_KEEP_SIZE : 0;
    return ::fallocate(fd, mode, static_cast<off_t>(from), static_cast<off_t>(length)) == 0 ? 0 : errno;
}

int startBlockingReads(int fd, FileKind kind)
{
    // A named pipe that no writer has opened yet reads as ended at once, so
    // this first waits for a writer (or data, or a writer that came and went).
    if (kind == FileKind::Pipe) {
        pollfd waiting {fd, POLLIN, 0};
        while (::poll(&waiting, 1, -1) < 0) {
            if (errno != EINTR)
                return errno;
        }
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    return 0;
}

namespace {

// Whether `folder` is where the kernel lists this process's descriptors:
// /proc/<pid>/fd, or its thread's /proc/<pid>/task/<tid>/fd, which /dev/fd,
// /proc/self/fd and /proc/thread-self/fd lead to.
bool isOwnDescriptorFolder(const std::string& folder)
{
    char real[PATH_MAX];
    if (::realpath(folder.empty() ? "." : folder.c_str(), real) == nullptr)
        return false;
    const std::string process = "/proc/" + std::to_string(::getpid());
    return real == process + "/fd" || real == process + "/task/" + std::to_string(::gettid()) + "/fd";
}

// The descriptor N that `path` names as an entry of this process's
// descriptor folder, however it is spelt (/dev/fd/N, //dev/./fd/N,
// /proc/self/fd/N) and through symbolic links (/dev/stdout). The links are
// followed by hand, one at a time: the entry itself is a link to the file
// the descriptor holds, which may have no path at all.
std::optional<int> namedDescriptor(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const std::string folder = directoryOf(path);
        const std::string_view entry = std::string_view(path).substr(folder.size());
        // The kernel's own spelling only: digits, without leading zeros.
        const bool number = !entry.empty() && std::isdigit(static_cast<unsigned char>(entry[0]))
            && (entry[0] != '0' || entry.size() == 1);
        int fd = -1;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), fd);
        if (number && error == std::errc() && end == entry.data() + entry.size() && isOwnDescriptorFolder(folder))
            return fd;
        int code = 0;
        auto next = followLink(path, code);
        if (!next)
            return std::nullopt; // not a link (or none that can be read): no descriptor of ours
        path = std::move(*next);
    }
    return std::nullopt;
}

// The standard descriptor open for writing that holds the very file `path`
// opens, whatever its name: `strandle -o build.log >> build.log` writes
// where standard output stands.
std::optional<int> standardDescriptorOf(const std::string& path)
{
    struct stat named;
    if (::stat(path.c_str(), &named) != 0)
        return std::nullopt;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO, STDIN_FILENO}) {
        struct stat held;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &held) == 0
            && identityOf(held) == identityOf(named))
            return fd;
    }
    return std::nullopt;
}

} // namespace

// Opening such a name anew would truncate or replace the file behind the
// descriptor, and lose its position.
std::optional<int> heldDescriptor(std::string_view path)
{
    const std::string name(path);
    if (const auto named = namedDescriptor(name))
        return named;
    return standardDescriptorOf(name);
}

int duplicateForWriting(int held, int& duplicate, bool& appends)
{
    const int flags = ::fcntl(held, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return EBADF;
    appends = (flags & O_APPEND) != 0;
    // A duplicate shares the file offset and O_APPEND with the original.
    duplicate = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
    return duplicate < 0 ? errno : 0;
}

int lockForWriting(int fd)
{
    struct flock wholeFile { };
    wholeFile.l_type = F_WRLCK;
    wholeFile.l_whence = SEEK_SET; // from 0 to the end, however far it grows
    while (::fcntl(fd, F_OFD_SETLKW, &wholeFile) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int createScratchFile(int& fd, std::string& folder)
{
    const char* chosen = std::getenv("TMPDIR");
    folder = chosen && *chosen ? chosen : "/tmp";
    // O_EXCL: the unnamed file can never be given a name.
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        return 0;
    // Where unnamed files are refused: a name made and removed at once.
    std::string name = folder + "/.scratch-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::unlink(name.c_str());
    return 0;
}

int availableSpace(const std::string& folder, std::uint64_t& bytes)
{
    struct statvfs info { };
    if (::statvfs(folder.c_str(), &info) != 0)
        return errno;
    bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    return 0;
}

int checkFileSizeLimit(std::uint64_t size)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return size > limit.rlim_cur ? EFBIG : 0;
}

bool isOutOfSpace(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

std::string systemReason(int code)
{
    // The GNU strerror_r is thread-safe and may return a static string
    // instead of filling the buffer.
    char buffer[256];
    return strerror_r(code, buffer, sizeof buffer);
}

void reportFileSizeLimitAsError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace support
