// The chunk walk of a RIFF/WAVE file, shared by the join engine and the
// player so that both take the same files: where the "fmt " and "data"
// chunks lie, and the fixed fields of the format.
//
// The rules: the file starts with "RIFF", a size (never trusted) and "WAVE";
// chunks follow, each an id, a little-endian size and a body padded to an
// even length. The first "fmt " and the first "data" chunk count, in either
// order; other chunks (LIST, fact, JUNK, ids that are not text) are skipped.
// A "data" chunk running past the end of the file holds what the file holds;
// any other chunk running past the end is damage. The walk stops once both
// chunks are found, so what follows them is never looked at.
//
// Two other forms walk the same way: "RIFX", whose sizes and format fields are
// all big-endian, and the 64-bit "RF64" (also named "BW64"), whose first chunk,
// "ds64", holds the RIFF and data sizes that the 32-bit fields give as
// 0xFFFFFFFF. A reader that does not take them refuses them by name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "support/byte_source.h"

namespace support {

// Where a chunk's body lies in the file.
struct ChunkBody {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

constexpr std::size_t kFormatHeadSize = 80;

enum class RiffForm {
    Riff,
    Rifx, // big-endian
    Rf64, // "RF64" or "BW64": 64-bit sizes in a "ds64" chunk
};

struct WaveChunks {
    RiffForm form = RiffForm::Riff;
    char riffId[5] = "RIFF"; // the file's own id, telling "BW64" from "RF64"
    // As the file says (an RF64 file's from its "ds64" chunk where it has
    // one); never used to decide anything.
    std::uint64_t riffSize = 0;
    ChunkBody format; // the first "fmt " chunk, wholly inside the file
    ChunkBody data; // the first "data" chunk, its size cut at the end of the file
    // The bytes from the start of the "fmt " body, read with the chunk
    // headers, in the file's byte order: the fixed fields and the extension.
    // They run on past a body shorter than this (format.size says how many
    // belong to it); bytes past the end of the file are zero.
    std::array<unsigned char, kFormatHeadSize> formatHead {};
};

// The forms a reader takes besides "RIFF".
struct AcceptedForms {
    bool rf64 = false;
    bool rifx = false;
};

// Walks the chunks of `source`, whatever its form. Throws FileError naming the
// source when it is not a RIFF/WAVE file, lacks a "fmt " or a "data" chunk,
// has a chunk other than "data" running past its end, or is an RF64 file
// whose data size is in a "ds64" chunk it lacks; and when reading fails.
WaveChunks findWaveChunks(const ByteSource& source);

// The same for a reader that takes only `accepted` forms: one it does not
// take is refused as checkForm says, before anything past the first 12 bytes
// is looked at.
WaveChunks findWaveChunks(const ByteSource& source, AcceptedForms accepted);

// A chunk of a walked file: its id and where its body lies.
struct Chunk {
    std::array<unsigned char, 4> id {};
    ChunkBody body;

    bool is(const char* name) const;
};

// Visits every chunk of the walked file `source` in file order, those after
// the "data" chunk too (where findWaveChunks stops, and where markers
// usually lie): the "data" chunk with the size the walk gave it (an RF64
// file's from its "ds64" chunk), the others with the size their headers
// state, which may run past the end of the file: such a chunk is the last
// one visited. The walk ends early when `visit` returns false. Throws
// FileError when reading fails.
void forEachChunk(const ByteSource& source, const WaveChunks& chunks, const std::function<bool(const Chunk&)>& visit);

// Throws FileError naming `name` when the walked file's form is not among
// `accepted`: "a big-endian WAV file (RIFX), not supported here", "a 64-bit
// WAV file (RF64), not supported here" (or BW64, as the file names itself).
void checkForm(const WaveChunks& chunks, const std::string& name, AcceptedForms accepted);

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

// The fields from the first 16 bytes of the format head, in the file's byte
// order, whatever the body's size: with a 14-byte body, bitsPerSample holds
// the next chunk's first bytes.
FormatFields formatFields(const WaveChunks& chunks);

// The 16 bytes that hold `fields` at the start of a little-endian "fmt " body.
std::array<unsigned char, kFormatFieldsSize> formatFieldBytes(const FormatFields& fields);

} // namespace support
