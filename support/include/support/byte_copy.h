// Moves a run of bytes from one open file to another, inside the kernel
// where the system can, and says which side failed when one does.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace support {

struct CopyFailure {
    enum class Side { Source, Destination };
    Side side;
    int code; // the errno value of the side's own call; 0: the source ended early
};

class ByteCopier {
public:
    // `kernelCopy` allows copy_file_range: both files are regular files
    // that this process opened itself.
    explicit ByteCopier(bool kernelCopy) : kernelCopy_(kernelCopy) { }

    // Copies `size` bytes of `source` from `offset` to `destination` at its
    // file position. Returns the failure, naming the side whose call failed.
    std::optional<CopyFailure> copy(int source, std::uint64_t offset, int destination, std::uint64_t size);

private:
    std::optional<CopyFailure> copyByReading(int source, std::uint64_t offset, int destination, std::uint64_t left);

    bool kernelCopy_;
    std::vector<unsigned char> buffer_; // only for plain reads and writes, made on first use
};

} // namespace support
