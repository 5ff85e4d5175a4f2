// Runs the split that the command line asked for (--split=FILE -d DIR).
#pragma once

#include <ostream>

#include "arguments.h"

namespace strandle {

// Writes each marked region of args.splitInput into args.splitDirectory;
// returns the exit status (0 done, 1 failed). Failures and warnings go to
// `err`, failures as "strandle: <reason>"; with -v one line per file written,
// "DIR/kick.wav: frames 0 to 22049".
int runSplit(const Arguments& args, std::ostream& err);

} // namespace strandle
