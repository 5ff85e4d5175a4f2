#include "output_header.h"

#include "sample_format.h"
#include "support/file_error.h"
#include "support/little_endian.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace splicor {

namespace {

constexpr std::size_t kChunkHeaderSize = 8;

std::size_t headerSizeFor(std::size_t fmtBodySize)
{
    return 12 + kChunkHeaderSize + fmtBodySize + (fmtBodySize & 1) + kChunkHeaderSize;
}

// Lays out the header in `h`, which holds headerSizeFor(fmtBody.size()) bytes.
void putHeader(unsigned char* h, std::span<const unsigned char> fmtBody, std::uint32_t joinedSize)
{
    const std::size_t size = headerSizeFor(fmtBody.size());
    std::memcpy(h, "RIFF", 4);
    support::writeLe32(h + 4, static_cast<std::uint32_t>(size - kChunkHeaderSize) + joinedSize);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    support::writeLe32(h + 16, static_cast<std::uint32_t>(fmtBody.size()));
    std::memcpy(h + 20, fmtBody.data(), fmtBody.size());
    if (fmtBody.size() & 1)
        h[20 + fmtBody.size()] = 0;
    unsigned char* data = h + size - kChunkHeaderSize;
    std::memcpy(data, "data", 4);
    support::writeLe32(data + 4, joinedSize);
}

} // namespace

std::array<unsigned char, kOutputHeaderSize> outputHeader(std::uint32_t joinedSize)
{
    std::array<unsigned char, kOutputHeaderSize> header {};
    putHeader(header.data(), support::formatFieldBytes(kFixedFormat.fields), joinedSize);
    return header;
}

std::vector<unsigned char> keptFormatHeader(std::span<const unsigned char> fmtBody, std::uint32_t joinedSize)
{
    std::vector<unsigned char> header(headerSizeFor(fmtBody.size()));
    putHeader(header.data(), fmtBody, joinedSize);
    return header;
}

void checkJoinedSize(std::uint64_t joinedSize, std::size_t headerSize, std::string_view outputName)
{
    const std::uint64_t limit = 0xFFFFFFFFull - (headerSize - kChunkHeaderSize);
    if (joinedSize > limit)
        throw support::FileError(
            outputName, "too large for a WAV file (more than " + std::to_string(limit) + " bytes of samples)", EFBIG);
}

void growJoinedSize(std::uint64_t& joinedSize, std::uint32_t more, std::string_view outputName)
{
    joinedSize += more;
    checkJoinedSize(joinedSize, kOutputHeaderSize, outputName);
}

} // namespace splicor
