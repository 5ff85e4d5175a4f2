// The join behind Strandle, free to throw: support::FileError for a file
// that fails, std::invalid_argument for bad arguments, std::bad_alloc.
#pragma once

#include <cstdint>

namespace splicor {

// Plans the join (every input read and checked, the joined size known), then
// writes the output through support::OutputFile, copying each input's samples
// in order. Nothing is written before everything that can be refused is.
void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount);

} // namespace splicor
