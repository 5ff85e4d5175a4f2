// What strandle tells about the inputs' own formats: each one's with -v, a
// warning for those the fixed output header misstates, and one for samples
// that end in part of a frame.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "arguments.h"
#include "chain/chain_layout.h"
#include "convert/conversion_plan.h"
#include "join_plan.h"

namespace strandle {

// One line per input: "path: 16000 Hz mono 16-bit PCM".
void listFormats(const splicor::JoinPlan& plan, std::ostream& err);

// One line per input saying what the conversion does with it:
// "path: 48000 Hz stereo 24-bit PCM, converted to 44100 Hz mono 16-bit PCM",
// or "..., copied" for an input that has the output's format.
void listConversions(const splicor::JoinPlan& plan, const splicor::ConversionPlan& conversion, std::ostream& err);

// With -v: the slot length and the number of markers, where the join has them.
void reportChain(const Arguments& args, const splicor::ChainLayout& layout, std::ostream& err);

// One warning per input path whose samples went beyond full scale, with
// their number.
void warnAboutClipping(const splicor::JoinPlan& plan, const std::vector<std::uint64_t>& clipped, std::ostream& err);

// One warning per format that differs from the fixed header's, with how many
// inputs have it and how they will sound; one per reason a format cannot be
// put in words.
void warnAboutFormats(const splicor::JoinPlan& plan, std::ostream& err);

// One warning per input whose last frame the join leaves out, since the file
// holds it only in part; an input that stands in several places once.
void warnAboutPartialFrames(const splicor::JoinPlan& plan, std::ostream& err);

} // namespace strandle
