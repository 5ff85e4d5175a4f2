/*
 * Lays out the bytes that stand before the samples of a joined file: the RIFF header, the "fmt "
 * chunk and the header of the "data" chunk. fmtBodyOf turns a WavFormat into the chunk body that
 * the header functions take. joinedHeader chooses between the plain layout and RF64 by size, and
 * putHeader writes the common part of both.
 */
#include "support/wav_header.h"

#include <cstring>
#include <stdexcept>

#include "support/little_endian.h"
#include "support/wav_format.h"

namespace support {

namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::uint32_t kDs64Size = 28;
constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFF;

// Counts 12 bytes for "RIFF", its size and "WAVE", then two chunk headers and the padded body: a
// 16-byte body gives 44, and 17 and 18 both give 46.
constexpr std::size_t headerSizeFor(std::size_t fmtBodySize)
{
    return 12 + kChunkHeaderSize + fmtBodySize + (fmtBodySize & 1) + kChunkHeaderSize;
}

// Lays out the header in `h`, which holds headerSizeFor(fmtBody.size()) bytes;
// `trailingSize` bytes of chunks follow the samples.
void putHeader(
    unsigned char* h, std::span<const unsigned char> fmtBody, std::uint32_t joinedSize, std::uint32_t trailingSize = 0)
{
    const std::size_t size = headerSizeFor(fmtBody.size());
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header before 1000 bytes of
    // samples states 1036. The sum is 32 bits wide, so the caller must have checked that it fits.
    writeLe32(h + 4, static_cast<std::uint32_t>(size - kChunkHeaderSize) + joinedSize + trailingSize);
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

std::vector<unsigned char> keptFormatHeader(
    std::span<const unsigned char> fmtBody, std::uint32_t joinedSize, std::uint32_t trailingSize)
{
    std::vector<unsigned char> header(headerSizeFor(fmtBody.size()));
    putHeader(header.data(), fmtBody, joinedSize, trailingSize);
    return header;
}

std::vector<unsigned char> fmtBodyOf(const WavFormat& format)
{
    if (format.bigEndian)
        throw std::invalid_argument("a joined file's \"fmt \" chunk is little-endian");
    const auto fields = formatFieldBytes(format.fields);
    std::vector<unsigned char> body(fields.begin(), fields.end());
    if (format.fmtSize >= kFormatFieldsSize + 2) {
        body.resize(kFormatFieldsSize + 2);
        // The body is 18 bytes long here, so a 40-byte chunk states an extension of 22 and an
        // 18-byte one states 0.
        writeLe16(body.data() + kFormatFieldsSize, static_cast<std::uint16_t>(format.fmtSize - body.size()));
        body.insert(body.end(), format.extension.begin(), format.extension.end());
    }
    // Cuts off what the format's size leaves out, such as the extension of an 18-byte chunk, and
    // fills a longer chunk with zeros.
    body.resize(format.fmtSize);
    return body;
}

std::vector<unsigned char> joinedHeader(std::span<const unsigned char> fmtBody, std::uint64_t joinedSize,
    std::uint32_t blockAlign, std::uint64_t trailingSize)
{
    const std::size_t plainSize = headerSizeFor(fmtBody.size());
    if (joinedSize + trailingSize <= maxJoinedSize(plainSize))
        return keptFormatHeader(
            fmtBody, static_cast<std::uint32_t>(joinedSize), static_cast<std::uint32_t>(trailingSize));

    // The plain layout moved on by a "ds64" chunk, which takes the place of
    // its first 12 bytes; its 32-bit sizes defer to that chunk.
    constexpr std::size_t ds64Chunk = kChunkHeaderSize + kDs64Size;
    // A 44-byte plain header grows by 36 to 80. putHeader fills bytes 36 to 79, and the "ds64"
    // chunk then covers 12 to 47, so "fmt " follows it at 48.
    std::vector<unsigned char> header(plainSize + ds64Chunk);
    putHeader(header.data() + ds64Chunk, fmtBody, 0);
    std::memcpy(header.data(), "RF64", 4);
    writeLe32(header.data() + 4, kSizeInDs64);
    std::memcpy(header.data() + 8, "WAVE", 4);
    unsigned char* ds64 = header.data() + 12;
    std::memcpy(ds64, "ds64", 4);
    writeLe32(ds64 + 4, kDs64Size);
    writeLe64(ds64 + 8, header.size() - kChunkHeaderSize + joinedSize + trailingSize);
    writeLe64(ds64 + 16, joinedSize);
    // This is the number of frames, left at 0 when the format gives no frame size to divide by.
    writeLe64(ds64 + 24, blockAlign == 0 ? 0 : joinedSize / blockAlign);
    writeLe32(ds64 + 32, 0);
    writeLe32(header.data() + header.size() - 4, kSizeInDs64);
    return header;
}

// The most bytes that may follow a header of this size before the RIFF size outgrows 32 bits:
// 4294967259 for 44 bytes.
std::uint64_t maxJoinedSize(std::size_t headerSize)
{
    return 0xFFFFFFFFull - (headerSize - kChunkHeaderSize);
}

} // namespace support
