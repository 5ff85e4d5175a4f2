#include "support/wav_header.h"

#include "support/little_endian.h"
#include "support/wav_format.h"

#include <cstring>

namespace support {

namespace {

constexpr std::size_t kChunkHeaderSize = 8;

constexpr std::size_t headerSizeFor(std::size_t fmtBodySize)
{
    return 12 + kChunkHeaderSize + fmtBodySize + (fmtBodySize & 1) + kChunkHeaderSize;
}

// Lays out the header in `h`, which holds headerSizeFor(fmtBody.size()) bytes.
void putHeader(unsigned char* h, std::span<const unsigned char> fmtBody, std::uint32_t joinedSize)
{
    const std::size_t size = headerSizeFor(fmtBody.size());
    std::memcpy(h, "RIFF", 4);
    writeLe32(h + 4, static_cast<std::uint32_t>(size - kChunkHeaderSize) + joinedSize);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    writeLe32(h + 16, static_cast<std::uint32_t>(fmtBody.size()));
    std::memcpy(h + 20, fmtBody.data(), fmtBody.size());
    if (fmtBody.size() & 1)
        h[20 + fmtBody.size()] = 0;
    unsigned char* data = h + size - kChunkHeaderSize;
    std::memcpy(data, "data", 4);
    writeLe32(data + 4, joinedSize);
}

} // namespace

static_assert(headerSizeFor(kFormatFieldsSize) == kFixedHeaderSize);

std::array<unsigned char, kFixedHeaderSize> fixedHeader(std::uint32_t joinedSize)
{
    std::array<unsigned char, kFixedHeaderSize> header {};
    putHeader(header.data(), formatFieldBytes(kFixedFormat.fields), joinedSize);
    return header;
}

std::vector<unsigned char> keptFormatHeader(std::span<const unsigned char> fmtBody, std::uint32_t joinedSize)
{
    std::vector<unsigned char> header(headerSizeFor(fmtBody.size()));
    putHeader(header.data(), fmtBody, joinedSize);
    return header;
}

std::uint64_t maxJoinedSize(std::size_t headerSize)
{
    return 0xFFFFFFFFull - (headerSize - kChunkHeaderSize);
}

} // namespace support
