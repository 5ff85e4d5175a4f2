// The chunk walk of a RIFF/WAVE file, shared by the join engine and the
// player so that both take the same files: where the "fmt " and "data"
// chunks lie, and the fixed fields of the format.
//
// The rules: the file starts with "RIFF", a size (never trusted) and "WAVE"
// (a big-endian "RIFX" WAV file is refused as such); chunks follow, each an
// id, a little-endian size and a body padded to an even length. The first "fmt " and the first "data" chunk count, in either
// order; other chunks (LIST, fact, JUNK, ids that are not text) are skipped.
// A "data" chunk running past the end of the file holds what the file holds;
// any other chunk running past the end is damage. The walk stops once both
// chunks are found, so what follows them is never looked at.
#pragma once

#include "support/byte_source.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace support {

// Where a chunk's body lies in the file.
struct ChunkBody {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

constexpr std::size_t kFormatHeadSize = 80;

struct WaveChunks {
    std::uint32_t riffSize = 0; // as the file says; never used to decide anything
    ChunkBody format; // the first "fmt " chunk, wholly inside the file
    ChunkBody data; // the first "data" chunk, its size cut at the end of the file
    // The bytes from the start of the "fmt " body, read with the chunk
    // headers: the fixed fields and the extension. They run on past a body
    // shorter than this (format.size says how many belong to it); bytes past
    // the end of the file are zero.
    std::array<unsigned char, kFormatHeadSize> formatHead {};
};

// Walks the chunks of `source`. Throws FileError naming the source when it is
// not a RIFF/WAVE file, lacks a "fmt " or a "data" chunk, or has a chunk other
// than "data" running past its end; and when reading fails.
WaveChunks findWaveChunks(const ByteSource& source);

// The fixed fields at the start of a "fmt " body.
struct FormatFields {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

constexpr std::uint32_t kFormatFieldsSize = 16;

// The fields from the first 16 bytes of the format head, whatever the body's
// size: with a 14-byte body, bitsPerSample holds the next chunk's first bytes.
FormatFields formatFields(const WaveChunks& chunks);

// The 16 bytes that hold `fields` at the start of a "fmt " body.
std::array<unsigned char, kFormatFieldsSize> formatFieldBytes(const FormatFields& fields);

} // namespace support
