// Builds WAV files byte by byte for the tests of every layer: canonical PCM,
// float and extensible formats, any fmt size, extra chunks anywhere, chunks in
// any order, sizes that lie, odd bodies with or without their pad byte, files
// cut short, and the big-endian RIFX and 64-bit RF64 forms.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fixtures {

using Bytes = std::vector<unsigned char>;

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

struct Chunk {
    std::string id; // 4 characters
    Bytes body;
    std::optional<std::uint32_t> size {}; // the size field, when it is to lie about the body
};

struct Format {
    std::uint16_t tag = kPcm;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    std::optional<std::uint16_t> blockAlign {}; // default: channels × whole bytes per sample
    std::uint16_t subFormat = kPcm; // extensible: the code its sub-format GUID begins with
    std::optional<std::uint16_t> validBits {}; // extensible; default: bitsPerSample
    std::uint32_t channelMask = 0; // extensible: the speakers of its channels
    bool bigEndian = false; // a RIFX file's: every field the other way round
};

// The first `size` bytes of a format body: the 16 bytes of fields, then, for
// the extensible tag and a size of 40 or more, the real extension (cbSize 22,
// valid bits, channel mask, sub-format GUID); any other bytes beyond are
// 0xE0, 0xE1, ... so that a test sees where they went. Fewer than 16 cuts
// the fields short (14: no bits per sample).
Bytes fmtBody(const Format& format = {}, std::size_t size = 16);

// Distinct, recognisable sample bytes; `seed` tells inputs apart.
Bytes samples(std::size_t count, unsigned seed = 0);

Bytes bytesOf(std::string_view text);

// "RIFF", the RIFF size (default: the true one), the form type, then the
// chunks in the order given, each padded to an even length unless it is the
// last one and `padLast` is off.
Bytes riffFile(const std::vector<Chunk>& chunks, std::string form = "WAVE", std::optional<std::uint32_t> riffSize = {},
    bool padLast = true);

// The same under another RIFF id: "RIFX" (every size big-endian), "RF64" or
// "BW64" (whose sizes may defer to a "ds64" chunk: see ds64Body).
Bytes riffFileAs(
    const std::string& riffId, const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize = {});

// A "ds64" chunk's body: the RIFF, data and sample-count sizes and an empty
// table, cut to its first `size` bytes.
Bytes ds64Body(std::uint64_t riffSize, std::uint64_t dataSize, std::uint64_t sampleCount, std::size_t size = 28);

// A chunk's id and size field alone.
Bytes chunkHeader(const std::string& id, std::uint32_t size);

// The canonical 44-byte header and `data`.
Bytes canonicalWav(const Bytes& data, const Format& format = {});

// The joined file expected from these sample bytes: the fixed header, then them.
Bytes joinedFile(const Bytes& data);

// The first `count` bytes of `file`: a file cut short.
Bytes truncated(const Bytes& file, std::size_t count);

Bytes concat(std::initializer_list<Bytes> parts);

// A sine tone, the same on every channel, for tests that listen.
struct Tone {
    double seconds = 0.5;
    double amplitude = 0.5; // of full scale
    double frequency = 1000;
    std::uint16_t formatTag = kPcm; // kPcm or kFloat
    int sampleBytes = 2;
    int channels = 1;
    int sampleRate = 44100;
};

// The tone's interleaved samples, stored as its format says.
Bytes toneSamples(const Tone& tone);
// A canonical PCM or float file holding the tone.
Bytes toneWave(const Tone& tone);

} // namespace fixtures
