// Moves an input's sample bytes into the output, inside the kernel where it can.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace splicor {

class SampleCopier {
public:
    // Writes through `outputFd` at its file offset. `kernelCopy` allows
    // copy_file_range (a regular file the join opened itself).
    SampleCopier(int outputFd, std::string outputName, bool kernelCopy);

    // Appends `size` bytes of the input from `offset`. Uses copy_file_range,
    // and plain reads and writes where the kernel cannot copy between the two
    // files. Throws support::FileError naming the input or the output,
    // whichever failed.
    void append(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t size);

private:
    void appendByReading(int inputFd, const char* inputName, std::uint64_t offset, std::uint64_t left);

    int outputFd_;
    std::string outputName_;
    bool kernelCopy_;
    std::vector<unsigned char> buffer_; // only for the fallback, made on first use
};

} // namespace splicor
