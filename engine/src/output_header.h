// The size limit of the joined file's header (support/wav_header.h lays the
// headers out): the join refuses, naming the output, a joined size the
// header cannot state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace splicor {

// Adds an input's sample count to the running joined size. Throws
// support::FileError naming the output when the sum no longer fits the
// fixed header's size fields.
void growJoinedSize(std::uint64_t& joinedSize, std::uint64_t more, std::string_view outputName);

// The same check for a header of `headerSize` bytes, whose RIFF size field
// holds the joined size plus headerSize - 8.
void checkJoinedSize(std::uint64_t joinedSize, std::size_t headerSize, std::string_view outputName);

} // namespace splicor
