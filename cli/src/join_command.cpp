#include "join_command.h"

#include "format_report.h"
#include "join.h"
#include "join_order.h"
#include "messages.h"
#include "support/file_error.h"

#include <cstdint>
#include <limits>
#include <new>

namespace strandle {

namespace {

int fail(std::ostream& err, std::string_view reason)
{
    printMessage(err, reason);
    return 1;
}

// Plans the join, says what the inputs' formats mean for it, and writes it.
void join(const Arguments& args, const std::vector<const char*>& paths, std::ostream& err)
{
    const splicor::JoinPlan plan = splicor::planJoin(paths, args.output);
    if (args.verbose)
        listFormats(plan, err);
    const bool keepFirst = args.header == Arguments::Header::First;
    if (!args.quiet && !keepFirst)
        warnAboutFormats(plan, err);
    if (!args.quiet)
        warnAboutPartialFrames(plan, err);
    // Standard output, however named, is written where it stands.
    const std::uint64_t size
        = splicor::writeJoin(plan, args.output, keepFirst ? splicor::HeaderChoice::First : splicor::HeaderChoice::Fixed,
            support::OutputFile::Descriptors::WrittenThrough);
    if (args.verbose)
        writeLine(err,
            escaped(args.output) + ": " + std::to_string(size) + " bytes (" + std::to_string(plan.joinedSize)
                + " sample bytes)");
}

} // namespace

int runJoin(const Arguments& args, std::ostream& err)
{
    std::vector<std::string> inputs;
    try {
        inputs = joinOrder(args.sources, args.silence);
    } catch (const support::FileError& error) {
        return fail(err, error.what());
    }
    if (inputs.empty())
        return fail(err, "nothing to join: the list files hold no WAV paths");
    if (inputs.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return fail(err, "too many inputs");

    std::vector<const char*> paths;
    paths.reserve(inputs.size());
    for (const std::string& input : inputs)
        paths.push_back(input.c_str());

    try {
        join(args, paths, err);
    } catch (const std::bad_alloc&) {
        return fail(err, "out of memory");
    } catch (const std::exception& failure) {
        return fail(err, failure.what());
    }
    return 0;
}

} // namespace strandle
