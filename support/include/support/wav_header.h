// The headers a joined WAV file starts with: "RIFF", "WAVE", a "fmt " chunk
// and the "data" chunk's header. The fixed one states kFixedFormat whatever
// the inputs hold; a kept one repeats the first input's "fmt " body; a joined
// one (a converted join's) states a format of the model, and past 4 GiB is an
// RF64 header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "support/wav_format.h"

namespace support {

constexpr std::size_t kFixedHeaderSize = 44;

// The fixed header for `joinedSize` sample bytes.
std::array<unsigned char, kFixedHeaderSize> fixedHeader(std::uint32_t joinedSize);

// The header whose "fmt " chunk holds `fmtBody` (padded to an even length),
// for `joinedSize` sample bytes and `trailingSize` bytes of chunks after them.
std::vector<unsigned char> keptFormatHeader(
    std::span<const unsigned char> fmtBody, std::uint32_t joinedSize, std::uint32_t trailingSize = 0);

// The "fmt " body `format` stands for: its fields, little-endian, and after
// them as far as its fmtSize reaches a cbSize of what follows and the
// extension. Throws std::invalid_argument for a big-endian format.
std::vector<unsigned char> fmtBodyOf(const WavFormat& format);

// The header for `joinedSize` sample bytes in frames of `blockAlign` bytes
// under the "fmt " chunk `fmtBody`: keptFormatHeader's when its sizes fit
// its 32-bit fields; else an RF64 header, as sox and ffmpeg write it: "RF64",
// 0xFFFFFFFF, "WAVE", a "ds64" chunk of 28 bytes (the RIFF size, the data
// size, the frame count and an empty table of other sizes), the "fmt " chunk
// and the "data" chunk's header with 0xFFFFFFFF. The RIFF size counts
// `trailingSize` bytes of chunks after the samples as well (a pad byte
// after an odd data chunk among them).
std::vector<unsigned char> joinedHeader(std::span<const unsigned char> fmtBody, std::uint64_t joinedSize,
    std::uint32_t blockAlign, std::uint64_t trailingSize = 0);

// The most sample bytes a header of `headerSize` bytes can state: its RIFF
// size field holds them plus headerSize - 8.
std::uint64_t maxJoinedSize(std::size_t headerSize);

} // namespace support
