// Owns a file descriptor and closes it once.
#pragma once

#include <unistd.h>

#include <utility>

namespace support {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) { }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) { }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    int release() noexcept { return std::exchange(fd_, -1); }

    // Closes without reporting: for descriptors whose writes are already
    // checked, or that were only read.
    void reset(int fd = -1) noexcept
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

    // Closes and returns 0, or the errno of a failed close (a deferred write
    // error on some file systems). Never retried: the descriptor is gone.
    int close() noexcept;

private:
    int fd_ = -1;
};

} // namespace support
