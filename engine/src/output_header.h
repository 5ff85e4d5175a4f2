// The joined file's fixed 44-byte header: PCM, mono, 44100 Hz, 16-bit,
// whatever the inputs hold.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace splicor {

constexpr std::size_t kOutputHeaderSize = 44;
// The RIFF size field holds the joined size plus 36.
constexpr std::uint64_t kMaxJoinedSize = 0xFFFFFFFFull - 36;

std::array<unsigned char, kOutputHeaderSize> outputHeader(std::uint32_t joinedSize);

// Adds an input's sample count to the running joined size. Throws
// support::FileError naming the output when the sum no longer fits the
// header's size fields.
void growJoinedSize(std::uint64_t& joinedSize, std::uint32_t more, std::string_view outputName);

} // namespace splicor
