// The joined file's fixed header (declared in the public splicor/wav_header.h)
// and the check that the joined size fits it.
#pragma once

#include "splicor/wav_header.h"

#include <cstdint>
#include <string_view>

namespace splicor {

// Adds an input's sample count to the running joined size. Throws
// support::FileError naming the output when the sum no longer fits the
// header's size fields.
void growJoinedSize(std::uint64_t& joinedSize, std::uint32_t more, std::string_view outputName);

} // namespace splicor
