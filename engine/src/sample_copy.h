// Moves an input's sample bytes into the output, inside the kernel where it can.
#pragma once

#include <cstdint>
#include <string>

#include "support/byte_copy.h"

namespace splicor {

class SampleCopier {
public:
    // Writes through `outputFd` at its file offset. `kernelCopy` allows
    // copy_file_range (a regular file the join opened itself).
    SampleCopier(int outputFd, std::string outputName, bool kernelCopy);

    // Appends `size` bytes of the input from `offset`. Throws
    // support::FileError naming the input or the output, whichever failed.
    void append(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t size);

private:
    int outputFd_;
    std::string outputName_;
    support::ByteCopier copier_;
};

} // namespace splicor
