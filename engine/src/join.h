// The join behind Strandle, free to throw: support::FileError for a file
// that fails, std::invalid_argument for bad arguments, std::bad_alloc.
// The command-line joiner uses the two halves directly.
#pragma once

#include "join_plan.h"
#include "support/output_file.h"

#include <cstdint>
#include <string>

namespace splicor {

// Plans the join (every input read and checked, the joined size known), then
// writes it with the fixed header. Nothing is written before everything that
// can be refused is.
void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount);

enum class HeaderChoice {
    Fixed, // the fixed 44-byte PCM header, whatever the inputs hold
    First, // the first input's "fmt " chunk as it stands; every input must share its format
};

// Writes a planned join to `outputPath` through support::OutputFile, copying
// each input's samples in order. With HeaderChoice::First an input of
// another format is refused, naming it and both formats, before the output
// is touched. Only the command-line joiner asks for its own descriptors to
// be written through (standard output where it stands); the library opens
// every name as a path. Returns the output's size in bytes.
std::uint64_t writeJoin(const JoinPlan& plan, const std::string& outputPath, HeaderChoice header,
    support::OutputFile::Descriptors descriptors = support::OutputFile::Descriptors::Reopened);

} // namespace splicor
