#include "listfile/list_file.h"

#include "listfile/list_format.h"
#include "support/file_error.h"
#include "support/output_file.h"
#include "support/unique_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace listfile {

namespace {

// How a file that is not a list file is named in the refusal.
std::string_view kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// The file's kind (its mode) when `source` allows it. Devices are refused
// always, since their bytes need not end.
mode_t allowedKind(int fd, const std::string& path, ListSource source)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        support::throwSystemError(path, "cannot read", errno);
    if (S_ISREG(info.st_mode) || (S_ISFIFO(info.st_mode) && source == ListSource::RegularFileOrPipe))
        return info.st_mode;
    const std::string_view allowed
        = source == ListSource::RegularFileOrPipe ? "a regular file or a pipe" : "a regular file";
    throw support::FileError(
        path, "cannot read " + std::string(kindOf(info.st_mode)) + ": a list file must be " + std::string(allowed));
}

// The open was non-blocking so that it could not hang; reading blocks. A
// named pipe that no writer has opened yet reads as ended at once, so this
// first waits for a writer (or data, or a writer that came and went).
void startBlockingReads(int fd, const std::string& path, mode_t kind)
{
    if (S_ISFIFO(kind)) {
        pollfd waiting {fd, POLLIN, 0};
        while (::poll(&waiting, 1, -1) < 0) {
            if (errno != EINTR)
                support::throwSystemError(path, "cannot read", errno);
        }
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        support::throwSystemError(path, "cannot read", errno);
}

std::vector<std::string> parseFile(int fd, const std::string& path)
{
    constexpr std::size_t kPieceSize = 64 * 1024;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    ListParser parser;
    for (;;) {
        const ssize_t n = ::read(fd, piece.get(), kPieceSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            support::throwSystemError(path, "cannot read", errno);
        }
        if (n == 0 || !parser.feed({piece.get(), static_cast<std::size_t>(n)}))
            break;
    }
    return parser.finish();
}

} // namespace

std::vector<std::string> read(const std::string& path, ListSource source)
{
    support::UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        support::throwSystemError(path, "cannot open", errno);
    startBlockingReads(file.get(), path, allowedKind(file.get(), path, source));
    return parseFile(file.get(), path);
}

void write(const std::string& path, std::span<const std::string> paths)
{
    const std::string bytes = format(paths);
    support::OutputFile output(path);
    output.reserve(bytes.size());
    output.write(bytes.data(), bytes.size());
    output.commit();
}

} // namespace listfile
