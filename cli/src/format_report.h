// What strandle tells about the inputs' own formats: each one's with -v,
// and a warning for those the fixed output header misstates.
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

} // namespace strandle
