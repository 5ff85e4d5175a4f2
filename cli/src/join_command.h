// Runs a join that the command line asked for.
#pragma once

#include "arguments.h"

#include <ostream>

namespace strandle {

// Joins through the engine; returns the exit status (0 done, 1 failed).
// Failures go to `err` as "strandle: <reason>"; with -v, the inputs and the
// joined size go to `out`.
int runJoin(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace strandle
