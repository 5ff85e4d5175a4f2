// The name a new file has beside its target until it replaces it.
#pragma once

#include <cstddef>
#include <string>

namespace support {

// A hidden name in the folder of `target` that no other writer picks at the
// same moment; an exclusive create settles the rest. Its last component
// holds at most `nameMax` bytes: the target's own name is shortened for it.
std::string temporaryNameFor(const std::string& target, std::size_t nameMax = 255);

} // namespace support
