// Feeds arbitrary bytes to the marker reader and checks what it returns: it
// never crashes, and what it reads lies inside what the file declares (no
// more points than the "cue " chunk has room for, labels no longer than the
// file). Then the writer's chunks go round: the markers read, and markers
// made of the input bytes, written by markerChunks after a file's data come
// back from readMarkers exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/riff_chunks.h"
#include "support/wav_markers.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "marker_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

constexpr std::uint32_t kCuePointSize = 24;

// A canonical 16-bit mono file of `frames` frames with `chunks` after its data.
std::vector<unsigned char> fileWith(std::uint32_t frames, const std::vector<unsigned char>& chunks)
{
    std::vector<unsigned char> file(44 + 2 * std::size_t {frames});
    const std::uint32_t riffSize = static_cast<std::uint32_t>(file.size() + chunks.size() - 8);
    std::memcpy(file.data(), "RIFF", 4);
    std::memcpy(file.data() + 4, &riffSize, 4); // little-endian hosts only, as the fuzz builds are
    std::memcpy(file.data() + 8, "WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data", 32);
    const std::uint32_t dataSize = 2 * frames;
    std::memcpy(file.data() + 40, &dataSize, 4);
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

void checkRoundTrip(const std::vector<support::MarkerOut>& markers)
{
    const std::vector<unsigned char> file = fileWith(3, support::markerChunks(markers));
    const support::MemorySource source("round-trip.wav", file);
    const std::vector<support::Marker> read = support::readMarkers(source, support::findWaveChunks(source));
    if (read.size() != markers.size())
        fail("round trip: count", std::to_string(read.size()) + " for " + std::to_string(markers.size()));
    for (std::size_t k = 0; k < markers.size(); ++k) {
        if (read[k].id != k + 1 || read[k].frame != markers[k].frame || read[k].label != markers[k].label
            || read[k].frames != markers[k].frames)
            fail("round trip: marker", std::to_string(k));
    }
}

// Markers made of the input: per marker a frame (4 bytes), a length (4), a
// label length (1) and the label, its NULs left out.
std::vector<support::MarkerOut> markersOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<support::MarkerOut> markers;
    for (std::size_t at = 0; at + 9 <= size && markers.size() < 64;) {
        std::uint32_t frame = 0, frames = 0;
        std::memcpy(&frame, data + at, 4);
        std::memcpy(&frames, data + at + 4, 4);
        const std::size_t length = std::min<std::size_t>(data[at + 8], size - at - 9);
        std::string label(reinterpret_cast<const char*>(data + at + 9), length);
        std::erase(label, '\0');
        markers.push_back({frame, label, frames});
        at += 9 + length;
    }
    return markers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip(markersOf(data, size));

    const support::MemorySource source("fuzz.wav", {data, size});
    std::vector<support::Marker> markers;
    try {
        markers = support::readMarkers(source, support::findWaveChunks(source));
    } catch (const support::FileError&) {
        return 0;
    }
    if (markers.size() > size / kCuePointSize)
        fail("more points than the file has room for:", std::to_string(markers.size()));
    std::vector<support::MarkerOut> again;
    for (const support::Marker& marker : markers) {
        if (marker.frame > 0xFFFFFFFF || (marker.frames && *marker.frames > 0xFFFFFFFF))
            fail("a frame beyond the 32 bits of its field");
        if (marker.label && (marker.label->size() > size || marker.label->find('\0') != std::string::npos))
            fail("a label longer than the file or holding a NUL");
        again.push_back({marker.frame, marker.label.value_or(""), marker.frames.value_or(0)});
    }
    checkRoundTrip(again);
    return 0;
}
