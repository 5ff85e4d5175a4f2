// The fixed 44-byte header of every joined file: PCM, mono, 44100 Hz, 16-bit,
// whatever the inputs hold. For the build's own tools, which link the engine's
// objects (splicor_core): libsplicor.so does not export it, and it is not installed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace splicor {

constexpr std::size_t kOutputHeaderSize = 44;
// The RIFF size field holds the joined size plus 36.
constexpr std::uint64_t kMaxJoinedSize = 0xFFFFFFFFull - 36;

std::array<unsigned char, kOutputHeaderSize> outputHeader(std::uint32_t joinedSize);

} // namespace splicor
