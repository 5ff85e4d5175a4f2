// One file written as a whole, wherever it is: the one place that decides
// how an output is written.
//
// - A regular file in a folder that may be written is replaced: the content
//   goes to a new, unnamed file beside it, synced, then renamed over it, and
//   the folder is synced. Until then the old file stays as it was (and may
//   be read while its replacement is written); hard links to it keep the old
//   content; its permission bits (and owner, where allowed), ACL and
//   extended attributes pass to the new file. A killed writer leaves nothing
//   behind.
// - An existing, writable regular file in a folder that may not be written,
//   or that may not be replaced there (another user's file in a sticky
//   folder), is written in place. The writer first takes an exclusive lock
//   on it (a second writer waits its turn), reserves room for the new size,
//   and stages the new content in a file of the temporary folder ($TMPDIR);
//   only on commit is the staged content copied over the old one. Until then
//   the old file stays as it was, whatever fails, and may be read as an
//   input. That last copy cannot be undone without a folder to write a new
//   file in: SIGTERM, SIGINT and SIGHUP wait for its end, and a failure
//   during it says the file is damaged.
// - Only when the caller asks for it (the command-line tool), a descriptor
//   the process holds is written through, at its current position: a name
//   that reaches it (/dev/stdout, /dev/fd/N, /proc/self/fd/N however spelt,
//   or the very file behind standard output or standard error). A regular
//   file behind it is never replaced, and on failure it is cut back to the
//   length it had. By default such a name is opened like any path, so a
//   library never writes into its caller's descriptors: the file it leads
//   to is replaced or written in place, a device or pipe reopened, and a
//   socket or a file without a path of its own is refused.
// - Anything else that is not a regular file (a device, a pipe, a terminal)
//   is opened and written as a stream.
//
// Symbolic links are followed to the real target. Messages name the path as
// the caller gave it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/file_identity.h"
#include "support/file_system.h"
#include "support/new_file.h"
#include "support/output_folder.h"
#include "support/unique_fd.h"

namespace support {

class OutputFile {
public:
    enum class Way { Replace, InPlace, Stream };

    // What a name that reaches one of the process's own descriptors means.
    enum class Descriptors {
        Reopened, // a path like any other
        WrittenThrough, // the descriptor, at its position
    };

    // Decides the way and opens what it writes to; no old byte is touched
    // yet. Throws FileError: a directory, a file the user may not write
    // ("Permission denied"), a folder that is missing or refuses a new file,
    // a name too long for it, attributes that cannot be kept.
    explicit OutputFile(const std::string& path, NewFile::Naming naming = NewFile::Naming::Unnamed,
        Descriptors descriptors = Descriptors::Reopened);
    // The file `name` (a bare name) in `folder`, always replaced as a whole
    // by a new file made in that folder: whatever is at the name, a
    // symbolic link included, is replaced by the rename and never followed.
    // Throws FileError naming folder.pathOf(name): a folder at the name, a
    // folder that refuses a new file, attributes that cannot be kept.
    OutputFile(const OutputFolder& folder, const std::string& name, NewFile::Naming naming = NewFile::Naming::Unnamed);
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    Way way() const noexcept { return way_; }
    const std::string& name() const noexcept { return name_; }

    // The existing regular file whose old bytes are written over while the
    // caller still reads (the file behind a held descriptor). A caller that
    // also reads it must do so before reserve(). A file written in place is
    // not one: it is staged until commit().
    std::optional<FileIdentity> fileWrittenInPlace() const noexcept { return inPlace_; }

    // Makes room for the `size` bytes that will be written, before any
    // of them. In place, failing to reserve them (in the file, or for its
    // staged copy) throws FileError with the reason and leaves the file as
    // it was.
    void reserve(std::uint64_t size);

    // The descriptor to write the content through after reserve(),
    // sequentially from the start (or from a held descriptor's position):
    // with writeAll, or with copy_file_range when kernelCopyAllowed(). From
    // this call on, old bytes behind a held descriptor count as touched.
    int writeDescriptor() noexcept;
    bool kernelCopyAllowed() const noexcept { return kernelCopy_; }

    // Writes bytes through writeDescriptor(); throws FileError on failure.
    void write(const void* data, std::size_t size);

    // Finishes: replaces the target, or copies the staged content over the
    // file written in place, and syncs a regular file to disk. In place, a
    // failure once that copy has begun throws FileError "NAME: damaged: ...".
    // Without commit() the writer leaves the target as it was where it can:
    // the new or staged file vanishes, growth appended to a descriptor's file
    // is cut back.
    void commit();

private:
    void openDescriptor(int held);
    void openInPlace(const std::string& target, const FileStatus& existing);
    void reserveInPlace(std::uint64_t size);
    void commitInPlace();
    [[noreturn]] void throwCannotStage(int code) const;
    [[noreturn]] void throwDamaged(std::string_view action, int code) const;
    void cutBackOnFailure() noexcept;

    std::string name_;
    Way way_ = Way::Stream;
    std::unique_ptr<NewFile> newFile_;
    UniqueFd stream_; // the descriptor written in place or as a stream
    UniqueFd staged_; // in place: the new content, until commit() copies it over
    std::string folder_; // in place: the file's folder
    std::string stagingFolder_;
    int fd_ = -1;
    bool kernelCopy_ = false;
    bool regular_ = false; // synced on commit
    std::optional<FileIdentity> inPlace_;
    bool appends_ = false; // a held descriptor opened with O_APPEND
    std::optional<std::uint64_t> lengthBefore_; // cut back to it unless committed
    std::optional<off_t> positionBefore_; // a held descriptor's offset, restored with it
    bool oldBytesTouched_ = false;
    std::uint64_t reserved_ = 0;
    bool committed_ = false;
};

} // namespace support
