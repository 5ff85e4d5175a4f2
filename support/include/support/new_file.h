// A new file made in a folder and named only when it is complete, so that
// neither a failure nor a killed process leaves a part-written file behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

#include "support/file_system.h"
#include "support/unique_fd.h"

namespace support {

class OutputFolder;
class RemovedOnFatalSignal;

class NewFile {
public:
    enum class Naming {
        Unnamed, // O_TMPFILE: no name until it is complete
        TemporaryName, // a hidden name beside the target, removed on failure
    };

    // Creates the file in the folder of `target` (a path with no symbolic
    // link in its last component), with `mode` less the umask. Asked for an
    // unnamed file, it falls back to a temporary name where the file system
    // refuses O_TMPFILE; SIGTERM, SIGINT and SIGHUP remove that name before
    // they end the process. Returns the errno of a failed creation in `code`
    // (ENAMETOOLONG for a target's name longer than the folder can hold),
    // leaving the object empty.
    NewFile(const std::string& target, mode_t mode, Naming preferred, int& code);
    // The same for the file `name` (a bare name) in `folder`, made relative
    // to the folder's descriptor: a symbolic link at the name is replaced,
    // not followed.
    NewFile(const OutputFolder& folder, const std::string& name, mode_t mode, Naming preferred, int& code);
    ~NewFile();

    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    explicit operator bool() const noexcept { return static_cast<bool>(file_); }
    int fd() const noexcept { return file_.get(); }
    Naming naming() const noexcept { return naming_; }

    // Gives the new file what the target it replaces has besides its
    // content: the owner (where allowed), extended attributes (the ACL among
    // them) and permission bits. Throws FileError naming `displayName` for
    // one that the file system holds but will not set.
    void keepAttributesOf(const FileStatus& replaced, const std::string& displayName);

    // Makes the complete file the target: syncs its data, names it, renames
    // it over the target and syncs the folder. Throws FileError naming
    // `displayName`; the target then stays as it was, unless only the
    // folder's sync failed: the target is then the new file, and the
    // message says that it may not survive a crash.
    void replaceTarget(const std::string& displayName);

private:
    void create(mode_t mode, int& code);
    void nameUnnamed(const std::string& displayName);

    std::string target_;
    // POSIX: the target's folder, opened once, and the names inside it, so
    // that a path near PATH_MAX still leaves room for a temporary name.
    UniqueFd folder_;
    std::string leaf_;
    std::size_t nameMax_ = 255;
    std::string temporary_; // the name the file has, while it has one
    std::unique_ptr<RemovedOnFatalSignal> removedOnSignal_; // that name, while it has one
    UniqueFd file_;
    Naming naming_ = Naming::Unnamed;
};

} // namespace support
