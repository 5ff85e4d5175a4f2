// Moves an input's sample bytes into the output inside the kernel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace splicor {

class InputFile;

class SampleCopier {
public:
    SampleCopier(int outputFd, std::string outputName);

    // Appends the input's sample bytes at the output's file offset. Uses
    // copy_file_range, and plain reads and writes where the kernel cannot
    // copy between the two files. Throws support::FileError naming the input
    // or the output, whichever failed.
    void append(const InputFile& input);

private:
    void appendByReading(const InputFile& input, std::uint64_t offset, std::uint64_t left);

    int outputFd_;
    std::string outputName_;
    std::vector<unsigned char> buffer_; // only for the fallback, made on first use
};

} // namespace splicor
