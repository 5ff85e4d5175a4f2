// The joined file's header: by default the fixed 44-byte one (declared in
// splicor/wav_header.h), or one that keeps a "fmt " body taken from an input.
#pragma once

#include "splicor/wav_header.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace splicor {

// "RIFF", "WAVE", a "fmt " chunk holding `fmtBody` (padded to an even
// length), and the "data" chunk header for `joinedSize` sample bytes.
std::vector<unsigned char> keptFormatHeader(std::span<const unsigned char> fmtBody, std::uint32_t joinedSize);

// Adds an input's sample count to the running joined size. Throws
// support::FileError naming the output when the sum no longer fits the
// fixed header's size fields.
void growJoinedSize(std::uint64_t& joinedSize, std::uint32_t more, std::string_view outputName);

// The same check for a header of `headerSize` bytes, whose RIFF size field
// holds the joined size plus headerSize - 8.
void checkJoinedSize(std::uint64_t joinedSize, std::size_t headerSize, std::string_view outputName);

} // namespace splicor
