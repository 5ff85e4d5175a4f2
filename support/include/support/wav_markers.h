// Markers in a WAV file: the "cue " chunk's points and the names and lengths
// an associated-data list ("LIST" of type "adtl") gives them, as samplers and
// editors read them to slice a file.
//
// The layout, all fields 32-bit little-endian unless said otherwise (RIFX:
// big-endian):
//   "cue " : the number of points, then per point 24 bytes: dwName (the id
//            the list's entries refer to), dwPosition, fccChunk ("data"),
//            dwChunkStart, dwBlockStart, dwSampleOffset (the frame in the
//            data chunk).
//   "LIST" "adtl": sub-chunks, each an id, a size and a body padded to an
//            even length: "labl" (dwName, then the text up to its NUL) and
//            "ltxt" (dwName, dwSampleLength, dwPurposeID, then country,
//            language, dialect and code page, 16-bit each, then text).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/byte_source.h"
#include "support/riff_chunks.h"

namespace support {

// A marker to write: a region from `frame` for `frames` frames, named `label`.
struct MarkerOut {
    std::uint64_t frame;
    std::string label;
    std::uint64_t frames;
};

// A "cue " chunk (one point per marker: dwName = 1..n, dwPosition =
// dwSampleOffset = frame, fccChunk "data", dwChunkStart and dwBlockStart 0)
// then a "LIST" "adtl" chunk holding per marker a "labl" (its label's bytes
// and a NUL, padded to even) and an "ltxt" (dwSampleLength = frames, purpose
// "rgn ", country, language, dialect and code page 0, no text): the bytes to
// append after a file's "data" chunk. Throws std::invalid_argument for a
// frame or length beyond 32 bits, a label holding a NUL, and chunks larger
// than their 32-bit sizes can state; the caller refuses these first.
std::vector<unsigned char> markerChunks(std::span<const MarkerOut> markers);

// A marker read from a file.
struct Marker {
    std::uint32_t id; // dwName
    std::uint64_t frame; // dwSampleOffset
    std::optional<std::string> label; // the first "labl" for the id
    std::optional<std::uint64_t> frames; // the first "ltxt" for the id
};

// The cue points of the walked file `source`, with the label and length its
// "adtl" lists give each id, in cue-table order, duplicates and all; none
// when it has no "cue " chunk. Only the first "cue " chunk counts; every
// "LIST" of type "adtl" is read. A frame is the point's dwSampleOffset (a
// point in the data chunk, as the writers of the program and of nearly all
// editors place it), whether or not it lies inside the data. A label runs to
// its first NUL or the end of its chunk. Entries for ids no point has are
// skipped. Throws FileError naming the source for damage: a "cue " or "LIST"
// chunk running past the end of the file, a cue table larger than its chunk,
// a sub-chunk running past its list; and when reading fails. What it holds is
// bounded by the file's size, whatever the chunks claim.
std::vector<Marker> readMarkers(const ByteSource& source, const WaveChunks& chunks);

} // namespace support
