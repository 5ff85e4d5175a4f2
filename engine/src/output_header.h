// The size limit of the joined file's header (support/wav_header.h lays the
// headers out): the join refuses, naming the output, a joined size the
// header cannot state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace splicor {

// Throws support::FileError naming the output when `joinedSize` sample
// bytes do not fit a RIFF header of `headerSize` bytes, whose RIFF size
// field holds them plus headerSize - 8.
void checkJoinedSize(std::uint64_t joinedSize, std::size_t headerSize, std::string_view outputName);

} // namespace splicor
