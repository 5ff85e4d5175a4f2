/*
 * Runs a split through splicor::splitFile(), which reports back through two callbacks that print
 * warnings and written regions as --quiet and -v ask.
 */
#include "split_command.h"

#include "chain/split.h"
#include "messages.h"
#include "support/file_error.h"

namespace strandle {

int runSplit(const Arguments& args, std::ostream& err)
{
    const splicor::SplitReport report {
        [&](const std::string& warning) {
            if (!args.quiet)
                writeLine(err, "warning: " + escaped(warning));
        },
        [&](const splicor::WrittenRegion& region) {
            if (args.verbose)
                writeLine(err,
                    escaped(region.path) + ": frames " + std::to_string(region.firstFrame) + " to "
                        + std::to_string(region.lastFrame));
        },
    };
    try {
        splicor::splitFile({args.splitInput, args.splitDirectory, args.force}, report);
    } catch (const support::FileError& failure) {
        // Other exceptions, such as std::bad_alloc, pass through to main(), which prints a message
        // and also exits with 1.
        printMessage(err, failure.what());
        return 1;
    }
    return 0;
}

} // namespace strandle
