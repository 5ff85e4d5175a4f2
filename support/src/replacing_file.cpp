/*
 * Writes a file's new content under a temporary name in the target's folder, then renames it over
 * the target, so that readers find either the old file or the complete new one. The constructor
 * checks the target, creates the temporary and copies owner and permissions; commit() must follow
 * the writing, or the destructor removes the temporary and leaves the target as it was. Where no
 * replacement can be made, NotReplaceable sets that case apart from other errors, and
 * writeInPlace() overwrites through the path itself.
 */
#include "support/replacing_file.h"
#include "support/io.h"
#include "support/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace support {

namespace {
constexpr int kNameAttempts = 100;
constexpr std::size_t kMaxBaseLength = 200; // leaves room for the suffix within NAME_MAX

// A name that no other writer picks at the same moment; O_EXCL settles the rest.
std::string temporaryNameFor(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long mix = (static_cast<unsigned long long>(::getpid()) << 40)
        ^ (static_cast<unsigned long long>(counter.fetch_add(1)) << 24)
        ^ static_cast<unsigned long long>(now.tv_nsec);

    // The folder part keeps its slash, so "a/b.wav" gives "a/.b.wav.<hex>.tmp": in the same
    // folder, as rename cannot cross file systems.
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, kMaxBaseLength);
    char suffix[32];
    // The mask leaves 44 bits, at most 11 hex digits: 1 + 200 + 16 characters make 217 at most.
    std::snprintf(suffix, sizeof suffix, ".%llx.tmp", mix & 0xFFFFFFFFFFFull);
    return folder + "." + base + suffix;
}

bool folderRefusesNewFiles(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}
} // namespace

ReplacingFile::ReplacingFile(const std::string& path)
    : displayName_(path)
{
    // Checked through the path as given: links into /proc (/dev/stdout) name
    // pipes and terminals that no rename can reach.
    const auto existing = checkWriteTarget(path, displayName_);
    if (existing && !S_ISREG(existing->st_mode))
        throw NotReplaceable(displayName_, "not a regular file", 0);
    target_ = resolveWriteTarget(path, displayName_);

    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = temporaryNameFor(target_);
        file_.reset(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file_ || errno != EEXIST)
            break;
    }
    if (!file_) {
        const int code = errno;
        if (existing && folderRefusesNewFiles(code))
            throw NotReplaceable(displayName_, "cannot create a file beside it: " + systemReason(code), code);
        throwSystemError(displayName_, "cannot create", code);
    }

    if (existing) {
        // The replacement keeps the file's owner (where allowed) and its permissions.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())
            (void)::fchown(file_.get(), existing->st_uid, existing->st_gid);
        // After fchown, which may clear the set-user-ID and set-group-ID bits; fchmod also
        // restores what the umask cut.
        if (::fchmod(file_.get(), existing->st_mode & 07777) != 0) {
            // A constructor that throws runs no destructor, so the temporary is removed here, once
            // errno is saved from unlink.
            const int code = errno;
            ::unlink(temporary_.c_str());
            throwSystemError(displayName_, "cannot set permissions", code);
        }
    }
}

ReplacingFile::~ReplacingFile()
{
    if (!committed_) {
        file_.reset();
        ::unlink(temporary_.c_str());
    }
}

void writeInPlace(const std::string& path, const void* data, std::size_t size)
{
    // O_TRUNC drops the old content at once: a later failure leaves the file partly written.
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file)
        throwSystemError(path, "cannot open", errno);
    if (const int code = writeAll(file.get(), data, size))
        throwSystemError(path, "cannot write", code);
    if (const int code = file.close())
        throwSystemError(path, "cannot write", code);
}

void ReplacingFile::commit()
{
    // Closing may report a delayed write error, so it comes before the rename, while the target is
    // still untouched.
    if (const int code = file_.close())
        throwSystemError(displayName_, "cannot write", code);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throwSystemError(displayName_, "cannot replace", errno);
    committed_ = true;
}

} // namespace support
