// The tests' own reader of WAV markers, written from the published chunk
// layout and sharing nothing with the program's reader: every field of every
// cue point, "labl" and "ltxt" entry of a little-endian RIFF file, in file
// order, with the layout checked strictly (sizes inside their parents, pad
// bytes present and zero, labels ending in their NUL), so that a test sees
// exactly what a sampler or editor would find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/wav_builder.h"

namespace fixtures {

struct CuePoint {
    std::uint32_t name = 0; // dwName
    std::uint32_t position = 0; // dwPosition
    std::string chunk; // fccChunk
    std::uint32_t chunkStart = 0;
    std::uint32_t blockStart = 0;
    std::uint32_t sampleOffset = 0;
};

struct Label {
    std::uint32_t name = 0;
    std::string text; // the bytes before the terminating NUL
};

struct LabelledText {
    std::uint32_t name = 0;
    std::uint32_t sampleLength = 0;
    std::string purpose;
    std::uint16_t country = 0, language = 0, dialect = 0, codePage = 0;
    std::string text;
};

struct ParsedMarkers {
    std::vector<std::string> chunkIds; // every top-level chunk, in file order
    std::vector<CuePoint> cues;
    std::vector<Label> labels;
    std::vector<LabelledText> texts;
    std::vector<std::string> problems; // where the layout is broken; empty for a good file
};

// Parses a whole RIFF/WAVE file (or, with `bare`, chunks alone, as
// markerChunks returns them).
ParsedMarkers parseMarkers(const Bytes& file, bool bare = false);

} // namespace fixtures
