// What a replaced file has besides its content, given to the new file that
// takes its place, as editors that write by rename do: without it a rename
// would drop a named user's entry in the ACL, and the group bits that showed
// its mask would then grant the group itself.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "support/file_error.h"
#include "support/new_file.h"

namespace support {

namespace {

constexpr int kSizeAttempts = 5;
constexpr std::string_view kAccessAcl = "system.posix_acl_access";

// The file system has no such call, or holds no such attribute. The new
// file is in the old one's folder, yet may be on another file system than
// it: a file bind-mounted there, or an overlay whose lower layer held what
// its upper layer cannot. What cannot be held there cannot be kept.
bool notHeld(int code)
{
    return code == EOPNOTSUPP || code == ENOSYS;
}

// Attributes that vouch for the old content (the integrity subsystem's hash
// and its signature over the attributes): the kernel computes them anew.
bool describesOldContent(std::string_view name)
{
    return name == "security.ima" || name == "security.evm";
}

// A list or value that the system fills in, its size asked first; asked again
// when it grew in between. Returns 0 or the errno value.
template <typename Read> int readSized(std::vector<char>& bytes, const Read& read)
{
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return errno;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
    return ERANGE;
}

[[noreturn]] void throwForAttribute(const std::string& displayName, std::string_view action, const char* name, int code)
{
    throwSystemError(displayName, std::string(action) + " its extended attribute " + name, code);
}

// Read through the old file's path (which has no symbolic link in its last
// component): a file its user may write but not read has an ACL all the same.
void keepExtendedAttributes(const std::string& from, int to, const std::string& displayName)
{
    std::vector<char> names;
    if (const int code = readSized(names, [&](char* d, std::size_t n) { return ::llistxattr(from.c_str(), d, n); })) {
        if (notHeld(code))
            return;
        throwSystemError(displayName, "cannot read its extended attributes", code);
    }
    std::vector<char> value, present;
    bool hadAcl = false;
    for (const char* name = names.data(); name < names.data() + names.size(); name += std::strlen(name) + 1) {
        hadAcl = hadAcl || name == kAccessAcl;
        if (describesOldContent(name))
            continue;
        if (const int code
            = readSized(value, [&](char* d, std::size_t n) { return ::lgetxattr(from.c_str(), name, d, n); })) {
            if (code == ENODATA)
                continue; // removed since the list was read
            throwForAttribute(displayName, "cannot read", name, code);
        }
        // One the new file has already (a folder's default ACL, a security
        // label) is not set again, which might need a privilege.
        if (readSized(present, [&](char* d, std::size_t n) { return ::fgetxattr(to, name, d, n); }) == 0
            && present == value)
            continue;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0 && !notHeld(errno))
            throwForAttribute(displayName, "cannot keep", name, errno);
    }
    // The ACL that the folder's default ACL gave the new file, where the old
    // file had none, would grant its named users what the old file did not.
    if (!hadAcl && ::fremovexattr(to, kAccessAcl.data()) != 0 && errno != ENODATA && !notHeld(errno))
        throwSystemError(displayName, "cannot drop the ACL its folder gives new files", errno);
}

// The umask cut the bits at creation. A file system without permission bits
// refuses to set them: one with no such call (FAT through FUSE) keeps none,
// so there are none to lose; one that refuses a change it cannot show (FAT
// in the kernel: EPERM) is no failure where the new file has the wanted bits.
void keepPermissions(int fd, std::uint32_t wanted, const std::string& displayName)
{
    if (::fchmod(fd, static_cast<mode_t>(wanted)) == 0)
        return;
    const int code = errno;
    struct stat now;
    if (notHeld(code) || (code == EPERM && ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == wanted))
        return;
    throwSystemError(displayName, "cannot set permissions", code);
}

} // namespace

void NewFile::keepAttributesOf(const FileStatus& replaced, const std::string& displayName)
{
    // The owner first, where allowed: a change of owner clears the file
    // capabilities an attribute would have set.
    if (replaced.owner != ::geteuid() || replaced.group != ::getegid())
        (void)::fchown(file_.get(), replaced.owner, replaced.group);
    keepExtendedAttributes(target_, file_.get(), displayName);
    // Last: setting an ACL sets the group bits to its mask; these bits set
    // the mask again, as the old file had it.
    keepPermissions(file_.get(), replaced.permissions, displayName);
}

} // namespace support
