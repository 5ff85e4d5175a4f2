// The name a new file has beside its target until it replaces it.
#pragma once

#include <string>

namespace support {

// A hidden name in the folder of `target` that no other writer picks at the
// same moment; an exclusive create settles the rest.
std::string temporaryNameFor(const std::string& target);

} // namespace support
