#include "listfile/list_file.h"

#include "listfile/list_format.h"
#include "support/file_error.h"
#include "support/io.h"
#include "support/replacing_file.h"
#include "support/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace listfile {

namespace {

// All bytes of an open file. The size from fstat is only a first guess:
// the file may change while it is read, or report no size at all.
std::string readAll(int fd, const std::string& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        support::throwSystemError(path, "cannot read", errno);

    std::string bytes;
    std::size_t used = 0;
    bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            support::throwSystemError(path, "cannot read", errno);
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

void writeAllOrThrow(int fd, const std::string& bytes, const std::string& path)
{
    if (const int code = support::writeAll(fd, bytes.data(), bytes.size()))
        support::throwSystemError(path, "cannot write", code);
}

} // namespace

std::vector<std::string> read(const std::string& path, ListSource source)
{
    // Opened without waiting, so that a pipe is refused before anyone writes to
    // it; the flag changes nothing for the regular files that pass.
    const int waitFlag = source == ListSource::RegularFileOnly ? O_NONBLOCK : 0;
    support::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | waitFlag));
    if (!file)
        support::throwSystemError(path, "cannot open", errno);
    if (source == ListSource::RegularFileOnly) {
        struct stat info {};
        if (::fstat(file.get(), &info) != 0)
            support::throwSystemError(path, "cannot read", errno);
        if (!S_ISREG(info.st_mode))
            throw support::FileError(path, "not a regular file");
    }
    return parse(readAll(file.get(), path));
}

void write(const std::string& path, std::span<const std::string> paths)
{
    const std::string bytes = format(paths);
    std::optional<support::ReplacingFile> replacement;
    try {
        replacement.emplace(path);
    } catch (const support::NotReplaceable&) {
        support::writeInPlace(path, bytes.data(), bytes.size());
        return;
    }
    writeAllOrThrow(replacement->fd(), bytes, path);
    replacement->commit();
}

} // namespace listfile
