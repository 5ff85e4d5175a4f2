// The conversion stage of a join, planned with the rest: the output's
// format, which inputs keep their bytes and which are converted, and the
// joined size, all known and every input checked before the output is
// touched.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/conversion_options.h"
#include "header_choice.h"
#include "join_plan.h"

namespace splicor {

struct ConversionPlan {
    ConversionOptions options;
    support::WavFormat output;
    std::vector<unsigned char> fmtBody; // the output's "fmt " chunk
    // Per input: its sample bytes as they stand (it has the output's
    // format), else converted.
    std::vector<bool> copied;
    std::uint64_t joinedSize = 0; // the output's sample bytes
};

// The output's format is the header choice's (the fixed header's, or the
// first input's), with the fields `options` gives in place of its own.
// Throws support::FileError naming an input that cannot be converted, or
// std::invalid_argument when the asked-for format cannot be written.
ConversionPlan planConversion(const JoinPlan& plan, HeaderChoice header, const ConversionOptions& options);

// The frames a converted input's samples become.
std::uint64_t convertedFrames(const PlannedInput& input, const support::WavFormat& output);

} // namespace splicor
