#include "input_file.h"
#include "join.h"
#include "output_header.h"
#include "support/file_error.h"
#include "support/io.h"
#include "support/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace splicor {

namespace {

[[noreturn]] void throwChanged(const std::string& name)
{
    throw support::FileError(name, "cannot read: the file changed during the join", EIO);
}

} // namespace

void joinInMemory(const std::string& outputPath, std::span<const char* const> inputPaths)
{
    // First every header, so that the joined size is known and allocated once
    // and a bad input fails the join before anything is read in bulk.
    std::vector<std::uint32_t> sampleSizes;
    sampleSizes.reserve(inputPaths.size());
    std::uint64_t joinedSize = 0;
    for (const char* path : inputPaths) {
        const InputFile input(path);
        growJoinedSize(joinedSize, input.wave().dataSize, outputPath);
        sampleSizes.push_back(input.wave().dataSize);
    }

    std::vector<unsigned char> joined(kOutputHeaderSize + joinedSize);
    const auto header = outputHeader(static_cast<std::uint32_t>(joinedSize));
    std::copy(header.begin(), header.end(), joined.begin());
    std::size_t position = kOutputHeaderSize;
    for (std::size_t i = 0; i < inputPaths.size(); ++i) {
        const InputFile input(inputPaths[i]);
        if (input.wave().dataSize != sampleSizes[i])
            throwChanged(input.name());
        std::size_t got = 0;
        if (const int code = support::preadFull(input.fd(), joined.data() + position, sampleSizes[i],
                static_cast<off_t>(input.wave().dataOffset), got))
            support::throwSystemError(input.name(), "cannot read", code);
        if (got != sampleSizes[i])
            throwChanged(input.name());
        position += got;
    }

    // Only now is the output touched: it may be one of the inputs.
    support::writeInPlace(outputPath, joined.data(), joined.size());
}

} // namespace splicor
