// Builds WAV files byte by byte for the engine tests, including the broken
// and unusual layouts that real files have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<unsigned char>;

struct Chunk {
    std::string id;                      // 4 characters
    Bytes body;
    std::optional<std::uint32_t> size{}; // the size field, when it is to lie about the body
};

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
};

// The first `size` bytes of a format body (16 = plain PCM; more adds
// extension bytes 0xE0, 0xE1, ...; fewer cuts the fields short).
Bytes fmtBody(const Format& format = {}, std::size_t size = 16);

// Distinct, recognisable sample bytes; `seed` tells inputs apart.
Bytes samples(std::size_t count, unsigned seed = 0);

// "RIFF", the RIFF size (default: the true one), the form type, then the
// chunks, each padded to an even length unless it is the last one and
// `padLast` is off.
Bytes riffFile(const std::vector<Chunk>& chunks, std::string form = "WAVE",
    std::optional<std::uint32_t> riffSize = {}, bool padLast = true);

// A chunk's id and size field alone.
Bytes chunkHeader(const std::string& id, std::uint32_t size);

// The canonical 44-byte header and `data`.
Bytes canonicalWav(const Bytes& data, const Format& format = {});

// The joined file expected from these sample bytes: the fixed header, then them.
Bytes joinedFile(const Bytes& data);

Bytes concat(std::initializer_list<Bytes> parts);

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

} // namespace fixtures
