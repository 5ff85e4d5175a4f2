// The join behind Strandle, free to throw: support::FileError for a file
// that fails, std::invalid_argument for bad arguments, std::bad_alloc.
// The command-line joiner uses the two halves directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "header_choice.h"
#include "join_plan.h"
#include "support/output_file.h"

namespace splicor {

// Plans the join (every input read and checked, the joined size known), then
// writes it with the fixed header. Nothing is written before everything that
// can be refused is.
void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount);

// Writes a planned join to `outputPath` through support::OutputFile, copying
// each input's samples in order. With HeaderChoice::First an input of
// another format is refused, naming it and both formats, before the output
// is touched, and a join beyond 4 GiB is written as RF64. Only the
// command-line joiner asks for its own descriptors to be written through
// (standard output where it stands); the library opens every name as a
// path. Returns the output's size in bytes.
std::uint64_t writeJoin(const JoinPlan& plan, const std::string& outputPath, HeaderChoice header,
    support::OutputFile::Descriptors descriptors = support::OutputFile::Descriptors::Reopened);

// With HeaderChoice::First, every input must have the first input's format,
// and its "fmt " chunk must be one the reader kept: throws support::FileError
// naming the input that does not.
void checkKeptFormat(const JoinPlan& plan);

} // namespace splicor
