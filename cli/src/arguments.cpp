#include "arguments.h"

#include <getopt.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace strandle {

namespace {

using splicor::ConversionOptions;
using splicor::MonoRule;
using splicor::ResampleQuality;

enum LongOnly { kHelp = 256, kVersion, kHeader, kConvert, kFloat, kMono, kNoDither, kQuality, kSplit, kForce };

// The leading '-' hands positional arguments back in place (as option 1), so
// inputs and -l keep their command-line order; ':' reports a missing option
// argument as ':' instead of '?'.
constexpr char kShortOptions[] = "-:o:s:l:vqr:c:b:d:";

constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"silence", required_argument, nullptr, 's'},
    {"list", required_argument, nullptr, 'l'},
    {"verbose", no_argument, nullptr, 'v'},
    {"quiet", no_argument, nullptr, 'q'},
    {"header", required_argument, nullptr, kHeader},
    {"convert", no_argument, nullptr, kConvert},
    {"rate", required_argument, nullptr, 'r'},
    {"channels", required_argument, nullptr, 'c'},
    {"bits", required_argument, nullptr, 'b'},
    {"float", no_argument, nullptr, kFloat},
    {"mono", required_argument, nullptr, kMono},
    {"no-dither", no_argument, nullptr, kNoDither},
    {"quality", required_argument, nullptr, kQuality},
    {"split", required_argument, nullptr, kSplit},
    {"directory", required_argument, nullptr, 'd'},
    {"force", no_argument, nullptr, kForce},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// A command line that cannot be run, and what is wrong with it.
struct UsageError {
    std::string problem;
};

// How the user wrote the option that getopt just refused.
std::string offendingOption(char* const argv[])
{
    const std::string word = argv[optind - 1];
    if (word.starts_with("--") || optopt <= 0 || optopt >= 256)
        return word.substr(0, word.find('='));
    return std::string("-") + static_cast<char>(optopt);
}

// The option getopt_long just returned, named as the user gave it: "-r", or
// "--rate" in full where the user gave it long (abbreviated or not).
std::string optionName(int option, int longIndex)
{
    if (longIndex >= 0)
        return std::string("--") + kLongOptions[longIndex].name;
    return std::string("-") + static_cast<char>(option);
}

// A value the option takes from a fixed set of words.
template <class Value> struct Choice {
    std::string_view word;
    Value value;
};

constexpr Choice<Arguments::Header> kHeaders[] = {
    {"fixed", Arguments::Header::Fixed},
    {"first", Arguments::Header::First},
};
constexpr Choice<std::uint16_t> kSampleBits[] = {{"8", 8}, {"16", 16}, {"24", 24}, {"32", 32}};
constexpr Choice<MonoRule> kMonoRules[] = {
    {"mix", MonoRule::Mix},
    {"left", MonoRule::Left},
    {"right", MonoRule::Right},
};
constexpr Choice<ResampleQuality> kQualities[] = {
    {"high", ResampleQuality::High},
    {"very-high", ResampleQuality::VeryHigh},
};

// The value `text` names among `choices`; else a usage error listing them.
template <class Value, std::size_t count>
Value chosen(const std::string& option, std::string_view text, const Choice<Value> (&choices)[count])
{
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        if (choices[i].word == text)
            return choices[i].value;
        words += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        words += choices[i].word;
    }
    throw UsageError {option + " takes " + words + ", not '" + std::string(text) + "'"};
}

// A whole number from 1 to the type's largest, in digits only: no sign, no
// space, nothing after it. `unit` names what it counts in the message.
template <class Unsigned>
Unsigned positiveNumber(const std::string& option, std::string_view text, std::string_view unit)
{
    Unsigned value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value == 0)
        throw UsageError {option + " takes a whole number of " + std::string(unit) + " from 1 to "
            + std::to_string(std::numeric_limits<Unsigned>::max()) + ", not '" + std::string(text) + "'"};
    return value;
}

// An option given again must say the same: of two different values neither
// would be the one meant.
template <class Value> void keepOnce(std::optional<Value>& slot, Value value, const std::string& option)
{
    if (slot && *slot != value)
        throw UsageError {option + " given twice with different values"};
    slot = value;
}

// What the conversion options say, kept until the whole command line is read:
// whether there is a conversion, and whether they agree, shows only then.
struct ConversionWords {
    bool convert = false;
    std::optional<std::uint32_t> rate;
    std::optional<std::uint16_t> channels;
    std::optional<std::uint16_t> bits;
    std::string bitsAsGiven; // "-b 16" or "--bits=16", for the clash with --float
    bool floatSamples = false;
    std::optional<MonoRule> mono;
    std::optional<ResampleQuality> quality;
    bool noDither = false;
    std::string firstConversionOnly; // --mono, --no-dither or --quality, whichever came first

    void needsConversion(const std::string& option)
    {
        if (firstConversionOnly.empty())
            firstConversionOnly = option;
    }

    std::optional<ConversionOptions> options() const
    {
        if (!convert && !rate && !channels && !bits && !floatSamples) {
            if (!firstConversionOnly.empty())
                throw UsageError {
                    firstConversionOnly + " applies only to a conversion: give --convert, -r, -c, -b or --float"};
            return std::nullopt;
        }
        if (floatSamples && bits && *bits != 32)
            throw UsageError {"--float writes 32-bit samples; " + bitsAsGiven + " contradicts it"};
        ConversionOptions options;
        options.format = {rate, channels, bits, floatSamples};
        if (mono)
            options.mono = *mono;
        if (quality)
            options.quality = *quality;
        options.dither = !noDither;
        return options;
    }
};

Arguments readArguments(int argc, char* const argv[])
{
    Arguments args;
    bool outputGiven = false;
    std::optional<Arguments::Header> header;
    ConversionWords conversion;
    bool splitGiven = false, directoryGiven = false;
    opterr = 0;
    optind = 0; // 0 restarts getopt's scan from scratch
    for (;;) {
        int longIndex = -1; // stays -1 for a short option
        const int option = getopt_long(argc, argv, kShortOptions, kLongOptions, &longIndex);
        if (option == -1)
            break;
        const std::string name = optionName(option, longIndex); // unused for inputs and refusals
        switch (option) {
        case 1:
            args.sources.push_back({Source::Kind::Wav, optarg});
            break;
        case 'l':
            args.sources.push_back({Source::Kind::List, optarg});
            break;
        case 'o':
            if (outputGiven)
                throw UsageError {"-o given more than once"};
            // "-" is standard output, written where it stands.
            args.output = std::string_view(optarg) == "-" ? "/dev/stdout" : optarg;
            outputGiven = true;
            break;
        case 's':
            if (args.silence)
                throw UsageError {"-s given more than once"};
            args.silence = optarg;
            break;
        case 'v':
            args.verbose = true;
            break;
        case 'q':
            args.quiet = true;
            break;
        case kHeader:
            keepOnce(header, chosen(name, optarg, kHeaders), name);
            break;
        case kConvert:
            conversion.convert = true;
            break;
        case 'r':
            keepOnce(conversion.rate, positiveNumber<std::uint32_t>(name, optarg, "Hz"), name);
            break;
        case 'c':
            keepOnce(conversion.channels, positiveNumber<std::uint16_t>(name, optarg, "channels"), name);
            break;
        case 'b':
            keepOnce(conversion.bits, chosen(name, optarg, kSampleBits), name);
            conversion.bitsAsGiven = name + (longIndex >= 0 ? "=" : " ") + optarg;
            break;
        case kFloat:
            conversion.floatSamples = true;
            break;
        case kMono:
            keepOnce(conversion.mono, chosen(name, optarg, kMonoRules), name);
            conversion.needsConversion(name);
            break;
        case kNoDither:
            conversion.noDither = true;
            conversion.needsConversion(name);
            break;
        case kQuality:
            keepOnce(conversion.quality, chosen(name, optarg, kQualities), name);
            conversion.needsConversion(name);
            break;
        case kSplit:
            args.splitInput = optarg;
            splitGiven = true;
            break;
        case 'd':
            args.splitDirectory = optarg;
            directoryGiven = true;
            break;
        case kForce:
            args.force = true;
            break;
        case kHelp:
            args.action = Arguments::Action::Help;
            return args;
        case kVersion:
            args.action = Arguments::Action::Version;
            return args;
        case ':':
            throw UsageError {"option " + offendingOption(argv) + " needs an argument"};
        default:
            throw UsageError {"unknown option " + offendingOption(argv)};
        }
    }
    // Whatever follows "--" is inputs.
    for (int i = optind; i < argc; ++i)
        args.sources.push_back({Source::Kind::Wav, argv[i]});

    if (header)
        args.header = *header;
    args.conversion = conversion.options();
    if (splitGiven) {
        if (outputGiven || !args.sources.empty() || header || args.conversion || args.silence)
            throw UsageError {"--split takes no output, inputs or join options"};
        if (!directoryGiven)
            throw UsageError {"--split needs a folder: give -d DIR"};
        args.action = Arguments::Action::Split;
        return args;
    }
    if (directoryGiven || args.force)
        throw UsageError {"-d and --force apply only to --split"};
    if (!outputGiven)
        throw UsageError {"no output file: give -o OUTPUT"};
    if (args.sources.empty())
        throw UsageError {"no inputs: give input files or -l LISTFILE"};
    return args;
}

} // namespace

Arguments parseArguments(int argc, char* const argv[])
{
    try {
        return readArguments(argc, argv);
    } catch (const UsageError& error) {
        Arguments bad;
        bad.action = Arguments::Action::BadUsage;
        bad.problem = error.problem;
        return bad;
    }
}

} // namespace strandle
