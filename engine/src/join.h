// The join behind Strandle, free to throw: support::FileError for a file
// that fails, std::invalid_argument for bad arguments, std::bad_alloc.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace splicor {

void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount);

// For outputs that cannot be replaced through a temporary file: reads every
// input into memory first, then writes the output in place.
void joinInMemory(const std::string& outputPath, std::span<const char* const> inputPaths);

} // namespace splicor
