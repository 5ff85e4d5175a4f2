#include "listfile/list_file.h"

#include "listfile/list_format.h"
#include "support/file_error.h"
#include "support/output_file.h"
#include "support/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

} // namespace

std::vector<std::string> read(const std::string& path)
{
    support::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        support::throwSystemError(path, "cannot open", errno);
    return parse(readAll(file.get(), path));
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
