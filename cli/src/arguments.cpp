#include "arguments.h"

#include <getopt.h>

#include <string>
#include <string_view>
#include <utility>

namespace strandle {

namespace {

enum LongOnly { kHelp = 256, kVersion, kHeader };

// The leading '-' hands positional arguments back in place (as option 1), so
// inputs and -l keep their command-line order; ':' reports a missing option
// argument as ':' instead of '?'.
constexpr char kShortOptions[] = "-:o:s:l:vq";

constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"silence", required_argument, nullptr, 's'},
    {"list", required_argument, nullptr, 'l'},
    {"verbose", no_argument, nullptr, 'v'},
    {"quiet", no_argument, nullptr, 'q'},
    {"header", required_argument, nullptr, kHeader},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// How the user wrote the option that getopt just refused.
std::string offendingOption(char* const argv[])
{
    const std::string word = argv[optind - 1];
    if (word.starts_with("--") || optopt <= 0 || optopt >= 256)
        return word.substr(0, word.find('='));
    return std::string("-") + static_cast<char>(optopt);
}

Arguments badUsage(std::string problem)
{
    Arguments bad;
    bad.action = Arguments::Action::BadUsage;
    bad.problem = std::move(problem);
    return bad;
}

} // namespace

Arguments parseArguments(int argc, char* const argv[])
{
    Arguments args;
    bool outputGiven = false;
    opterr = 0;
    optind = 0; // 0 restarts getopt's scan from scratch
    for (int option; (option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
        switch (option) {
        case 1:
            args.sources.push_back({Source::Kind::Wav, optarg});
            break;
        case 'l':
            args.sources.push_back({Source::Kind::List, optarg});
            break;
        case 'o':
            if (outputGiven)
                return badUsage("-o given more than once");
            // "-" is standard output, written where it stands.
            args.output = std::string_view(optarg) == "-" ? "/dev/stdout" : optarg;
            outputGiven = true;
            break;
        case 's':
            if (args.silence)
                return badUsage("-s given more than once");
            args.silence = optarg;
            break;
        case 'v':
            args.verbose = true;
            break;
        case 'q':
            args.quiet = true;
            break;
        case kHeader:
            if (std::string_view(optarg) == "fixed")
                args.header = Arguments::Header::Fixed;
            else if (std::string_view(optarg) == "first")
                args.header = Arguments::Header::First;
            else
                return badUsage("--header takes fixed or first, not '" + std::string(optarg) + "'");
            break;
        case kHelp:
            args.action = Arguments::Action::Help;
            return args;
        case kVersion:
            args.action = Arguments::Action::Version;
            return args;
        case ':':
            return badUsage("option " + offendingOption(argv) + " needs an argument");
        default:
            return badUsage("unknown option " + offendingOption(argv));
        }
    }
    // Whatever follows "--" is inputs.
    for (int i = optind; i < argc; ++i)
        args.sources.push_back({Source::Kind::Wav, argv[i]});

    if (!outputGiven)
        return badUsage("no output file: give -o OUTPUT");
    if (args.sources.empty())
        return badUsage("no inputs: give input files or -l LISTFILE");
    return args;
}

} // namespace strandle
