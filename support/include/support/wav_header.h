// The headers a joined WAV file starts with: "RIFF", "WAVE", a "fmt " chunk
// and the "data" chunk's header. The fixed one states kFixedFormat whatever
// the inputs hold; a kept one repeats the first input's "fmt " body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace support {

constexpr std::size_t kFixedHeaderSize = 44;

// The fixed header for `joinedSize` sample bytes.
std::array<unsigned char, kFixedHeaderSize> fixedHeader(std::uint32_t joinedSize);

// The header whose "fmt " chunk holds `fmtBody` (padded to an even length),
// for `joinedSize` sample bytes.
std::vector<unsigned char> keptFormatHeader(std::span<const unsigned char> fmtBody, std::uint32_t joinedSize);

// The most sample bytes a header of `headerSize` bytes can state: its RIFF
// size field holds them plus headerSize - 8.
std::uint64_t maxJoinedSize(std::size_t headerSize);

} // namespace support
