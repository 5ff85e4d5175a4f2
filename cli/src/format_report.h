// What strandle tells about the inputs' own formats: each one's with -v, a
// warning for those the fixed output header misstates, and one for samples
// that end in part of a frame.
#pragma once

#include "join_plan.h"

#include <ostream>

namespace strandle {

// One line per input: "path: 16000 Hz mono 16-bit PCM".
void listFormats(const splicor::JoinPlan& plan, std::ostream& err);

// One warning per format that differs from the fixed header's, with how many
// inputs have it and how they will sound; one per reason a format cannot be
// put in words.
void warnAboutFormats(const splicor::JoinPlan& plan, std::ostream& err);

// One warning per input whose last frame the join leaves out, since the file
// holds it only in part; an input that stands in several places once.
void warnAboutPartialFrames(const splicor::JoinPlan& plan, std::ostream& err);

} // namespace strandle
