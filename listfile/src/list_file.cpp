/*
 * Turns a list file on disk into its accepted paths and back, leaving the line format to
 * ListParser and format(). Reading opens the file, checks its kind, switches it to blocking reads
 * and feeds it to the parser piece by piece, so the whole file is never held. Writing builds the
 * complete text first and passes it to an OutputFile.
 */
#include "listfile/list_file.h"

#include <cerrno>
#include <memory>

#include "listfile/list_format.h"
#include "support/file_error.h"
#include "support/file_system.h"
#include "support/output_file.h"
#include "support/unique_fd.h"

namespace listfile {

namespace {

// How a file that is not a list file is named in the refusal.
std::string_view kindName(support::FileKind kind)
{
    switch (kind) {
    case support::FileKind::Directory:
        return "a folder";
    case support::FileKind::CharacterDevice:
        return "a character device";
    case support::FileKind::BlockDevice:
        return "a block device";
    case support::FileKind::Pipe:
        return "a pipe";
    case support::FileKind::Socket:
        return "a socket";
    default:
        return "a special file";
    }
}

// The file's kind when `source` allows it. Devices are refused always,
// since their bytes need not end.
support::FileKind allowedKind(int fd, const std::string& path, ListSource source)
{
    // Asks the open descriptor, not the path, so the answer is about the very file that will be
    // read even if the path is replaced meanwhile.
    support::FileStatus info;
    if (const int code = support::statusOf(fd, info))
        support::throwSystemError(path, "cannot read", code);
    if (info.kind == support::FileKind::Regular
        || (info.kind == support::FileKind::Pipe && source == ListSource::RegularFileOrPipe))
        return info.kind;
    const std::string_view allowed
        = source == ListSource::RegularFileOrPipe ? "a regular file or a pipe" : "a regular file";
    throw support::FileError(
        path, "cannot read " + std::string(kindName(info.kind)) + ": a list file must be " + std::string(allowed));
}

std::vector<std::string> parseFile(int fd, const std::string& path)
{
    constexpr std::size_t kPieceSize = 64 * 1024;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    ListParser parser;
    for (;;) {
        int code = 0;
        const std::int64_t n = support::readSome(fd, piece.get(), kPieceSize, nullptr, code);
        if (n < 0) {
            // A signal interrupted the call before any byte was read, so trying again loses
            // nothing.
            if (code == EINTR)
                continue;
            support::throwSystemError(path, "cannot read", code);
        }
        // Zero bytes mean the end of the file. feed() returns false after a Ctrl-Z, which ends the
        // loop without waiting for bytes the parser would ignore.
        if (n == 0 || !parser.feed({piece.get(), static_cast<std::size_t>(n)}))
            break;
    }
    return parser.finish();
}

} // namespace

std::vector<std::string> read(const std::string& path, ListSource source)
{
    int code = 0;
    support::UniqueFd file(support::openForReading(path.c_str(), code));
    if (!file)
        support::throwSystemError(path, "cannot open", code);
    // The open did not wait; reading blocks.
    if ((code = support::startBlockingReads(file.get(), allowedKind(file.get(), path, source))))
        support::throwSystemError(path, "cannot read", code);
    return parseFile(file.get(), path);
}

void write(const std::string& path, std::span<const std::string> paths)
{
    // Formatted before the output is opened, so running out of memory here leaves the disk
    // untouched.
    const std::string bytes = format(paths);
    support::OutputFile output(path);
    output.reserve(bytes.size());
    output.write(bytes.data(), bytes.size());
    output.commit();
}

} // namespace listfile
