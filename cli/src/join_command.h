// Runs a join that the command line asked for.
#pragma once

#include <ostream>

#include "arguments.h"

namespace strandle {

// Joins through the engine; returns the exit status (0 done, 1 failed).
// Failures go to `err` as "strandle: <reason>"; so do warnings about the
// inputs' formats and, with -v, each input's format and the joined size.
int runJoin(const Arguments& args, std::ostream& err);

} // namespace strandle
