#include "join_command.h"

#include "join_order.h"
#include "messages.h"
#include "splicor/strandle.h"
#include "support/file_error.h"

#include <sys/stat.h>

#include <cstdint>
#include <limits>

namespace strandle {

namespace {

// Every joined file starts with a 44-byte header; the rest are samples.
constexpr long long kHeaderSize = 44;

int fail(std::ostream& err, std::string_view reason)
{
    printMessage(err, reason);
    return 1;
}

// On stderr, never mixed into a joined file written to standard output.
void report(const std::vector<std::string>& inputs, const std::string& output, std::ostream& err)
{
    for (const std::string& input : inputs) {
        writeEscaped(err, input);
        err << '\n';
    }
    struct stat info {};
    if (::stat(output.c_str(), &info) == 0) {
        const long long size = info.st_size;
        writeEscaped(err, output);
        err << ": " << size << " bytes (" << size - kHeaderSize << " sample bytes)\n";
    }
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

    if (!Strandle(args.output.c_str(), paths.data(), static_cast<std::int32_t>(paths.size())))
        return fail(err, StrandleError());
    if (args.verbose)
        report(inputs, args.output, err);
    return 0;
}

} // namespace strandle
