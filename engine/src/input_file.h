// An input opened for the join: its descriptor, its status and its parsed
// chunks.
#pragma once

#include "support/byte_source.h"
#include "support/file_system.h"
#include "support/unique_fd.h"
#include "wave.h"

namespace splicor {

class InputFile {
public:
    // Throws support::FileError naming `path` when it cannot be opened, is not
    // a regular file, or is not a usable WAV file of an accepted form.
    explicit InputFile(const char* path, support::AcceptedForms accepted = {});

    int fd() const noexcept { return fd_.get(); }
    const std::string& name() const noexcept { return source_.name(); }
    const support::FileStatus& status() const noexcept { return status_; }
    const Wave& wave() const noexcept { return wave_; }

private:
    support::FileStatus status_;
    support::UniqueFd fd_;
    support::FileSource source_;
    Wave wave_;
};

} // namespace splicor
