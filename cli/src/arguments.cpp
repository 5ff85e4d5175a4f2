#include "arguments.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace strandle {

namespace {

using splicor::ConversionOptions;
using splicor::MonoRule;
using splicor::ResampleQuality;

enum LongOnly {
    kHelp = 256,
    kVersion,
    kHeader,
    kConvert,
    kFloat,
    kMono,
    kNoDither,
    kQuality,
    kMarkers,
    kSlots,
    kSlotLength,
    kFade,
    kManifest,
    kSplit,
    kForce,
};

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
    {"markers", no_argument, nullptr, kMarkers},
    {"slots", optional_argument, nullptr, kSlots},
    {"slot-length", required_argument, nullptr, kSlotLength},
    {"fade", required_argument, nullptr, kFade},
    {"manifest", required_argument, nullptr, kManifest},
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

// Every option of the join alone (1: an input): --split takes none of them.
constexpr int kJoinOnly[] = {1, 'o', 's', 'l', kHeader, kConvert, 'r', 'c', 'b', kFloat, kMono, kNoDither, kQuality,
    kMarkers, kSlots, kSlotLength, kFade, kManifest};

// How the user wrote the option that getopt just refused.
std::string offendingOption(char* const argv[])
{
    const std::string word = argv[optind - 1];
    if (word.starts_with("--") || optopt <= 0 || optopt >= 256)
        return word.substr(0, word.find('='));
    return std::string("-") + static_cast<char>(optopt);
}

// The long options a word like "--slot" or "--markers=yes" may mean: the one
// it names in full, else every one it abbreviates.
std::vector<const option*> longOptionsMeant(std::string_view given)
{
    std::vector<const option*> meant;
    for (const option& candidate : kLongOptions) {
        if (candidate.name == nullptr)
            break;
        const std::string_view name = candidate.name;
        if (name == given)
            return {&candidate};
        if (name.starts_with(given))
            meant.push_back(&candidate);
    }
    return meant;
}

// Why getopt refused the option it just read, as a usage error.
std::string refusal(char* const argv[])
{
    const std::string word = argv[optind - 1];
    const std::string given = offendingOption(argv);
    if (word.starts_with("--")) {
        const std::vector<const option*> meant = longOptionsMeant(std::string_view(given).substr(2));
        if (meant.size() == 1 && word.find('=') != std::string::npos)
            return std::string("option --") + meant.front()->name + " takes no value";
        if (meant.size() > 1) {
            std::string names;
            for (const option* candidate : meant)
                names += std::string(names.empty() ? "" : ", ") + "--" + candidate->name;
            return "option " + given + " is ambiguous: " + names;
        }
    }
    return "unknown option " + given;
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

// A whole number from `low` to `high`, in digits only: no sign, no space,
// nothing after it. `unit` names what it counts in the message.
template <class Unsigned>
Unsigned wholeNumber(
    const std::string& option, std::string_view text, std::string_view unit, Unsigned low, Unsigned high)
{
    Unsigned value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < low || value > high)
        throw UsageError {option + " takes a whole number of " + std::string(unit) + " from " + std::to_string(low)
            + " to " + std::to_string(high) + ", not '" + std::string(text) + "'"};
    return value;
}

// A whole number from 1 to the type's largest.
template <class Unsigned>
Unsigned positiveNumber(const std::string& option, std::string_view text, std::string_view unit)
{
    return wholeNumber<Unsigned>(option, text, unit, 1, std::numeric_limits<Unsigned>::max());
}

// A slot's length in frames ("66150f") or in seconds ("1.5"). Seconds are
// digits with at most one point between digits: no sign, no exponent, no
// "inf", so the text reads the same in every locale and to every reader.
using SlotLength = std::variant<std::uint64_t, double>;

SlotLength slotLength(const std::string& option, std::string_view text)
{
    const auto refuse = [&]() {
        return UsageError {option + " takes seconds above zero (1.5) or a whole number of frames above zero (66150f)"
            + ", not '" + std::string(text) + "'"};
    };
    if (text.ends_with('f')) {
        const std::string_view digits = text.substr(0, text.size() - 1);
        std::uint64_t frames = 0;
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), frames);
        if (error != std::errc() || stop != digits.data() + digits.size() || frames == 0)
            throw refuse();
        return frames;
    }
    const std::size_t point = text.find('.');
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!allDigits(text.substr(0, point)) || (point != std::string_view::npos && !allDigits(text.substr(point + 1))))
        throw refuse();
    double seconds = 0;
    const auto [stop, error]
        = std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    if (error != std::errc() || stop != text.data() + text.size() || !(seconds > 0))
        throw refuse();
    return seconds;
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

// What --slots and --slot-length say, kept until the whole command line is
// read: a clash with -s may come before or after them.
struct SlotWords {
    std::string firstAsGiven; // "--slots" or "--slot-length", whichever came first
    std::string silenceAsGiven; // "-s" or "--silence"
    std::optional<std::uint32_t> count;
    std::optional<SlotLength> length;

    void given(const std::string& option)
    {
        if (firstAsGiven.empty())
            firstAsGiven = option;
    }

    std::optional<Arguments::Slots> slots() const
    {
        if (firstAsGiven.empty())
            return std::nullopt;
        if (!silenceAsGiven.empty())
            throw UsageError {
                firstAsGiven + " does not go with " + silenceAsGiven + ": a slot's padding is its silence"};
        Arguments::Slots slots;
        slots.count = count;
        if (length && std::holds_alternative<std::uint64_t>(*length))
            slots.frames = std::get<std::uint64_t>(*length);
        if (length && std::holds_alternative<double>(*length))
            slots.seconds = std::get<double>(*length);
        return slots;
    }
};

// What --split, -d and --force say, and the first option of a join given
// beside them: --split is an action of its own.
struct SplitWords {
    std::optional<std::string> input;
    std::optional<std::string> directory;
    std::string directoryAsGiven; // "-d" or "--directory"
    bool force = false;
    std::string firstJoinOnly; // "-o", "the input 'a.wav'", ...

    void joinOnly(const std::string& what)
    {
        if (firstJoinOnly.empty())
            firstJoinOnly = what;
    }

    // True for a split, after its checks; false for a join, where -d and
    // --force have no place.
    bool apply(Arguments& args) const
    {
        if (!input) {
            if (directory)
                throw UsageError {directoryAsGiven + " applies only to --split"};
            if (force)
                throw UsageError {"--force applies only to --split"};
            return false;
        }
        if (!firstJoinOnly.empty())
            throw UsageError {"--split does not go with " + firstJoinOnly + "; it takes only -d, --force, -v and -q"};
        if (!directory)
            throw UsageError {"--split needs -d DIRECTORY, the folder to write the regions into"};
        args.action = Arguments::Action::Split;
        args.splitInput = *input;
        args.splitDirectory = *directory;
        args.force = force;
        return true;
    }
};

bool joinOnly(int option)
{
    return std::find(std::begin(kJoinOnly), std::end(kJoinOnly), option) != std::end(kJoinOnly);
}

Arguments readArguments(int argc, char* const argv[])
{
    Arguments args;
    bool outputGiven = false;
    std::optional<Arguments::Header> header;
    ConversionWords conversion;
    SlotWords slots;
    SplitWords split;
    opterr = 0;
    optind = 0; // 0 restarts getopt's scan from scratch
    for (;;) {
        int longIndex = -1; // stays -1 for a short option
        const int option = getopt_long(argc, argv, kShortOptions, kLongOptions, &longIndex);
        if (option == -1)
            break;
        const std::string name = optionName(option, longIndex); // unused for inputs and refusals
        if (joinOnly(option))
            split.joinOnly(option == 1 ? "the input '" + std::string(optarg) + "'" : name);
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
            slots.silenceAsGiven = name;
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
        case kMarkers:
            args.markers = true;
            break;
        case kSlots:
            slots.given(name);
            if (optarg != nullptr)
                keepOnce(slots.count, positiveNumber<std::uint32_t>(name, optarg, "slots"), name);
            break;
        case kSlotLength:
            slots.given(name);
            keepOnce(slots.length, slotLength(name, optarg), name);
            break;
        case kFade:
            keepOnce(args.fadeMs, wholeNumber<unsigned>(name, optarg, "milliseconds", 0, 50), name);
            break;
        case kManifest:
            if (args.manifest)
                throw UsageError {name + " given more than once"};
            args.manifest = optarg;
            break;
        case kSplit:
            if (split.input)
                throw UsageError {name + " given more than once"};
            split.input = optarg;
            break;
        case 'd':
            if (split.directory)
                throw UsageError {name + " given more than once"};
            split.directory = optarg;
            split.directoryAsGiven = name;
            break;
        case kForce:
            split.force = true;
            break;
        case kHelp:
            args.action = Arguments::Action::Help;
            return args;
        case kVersion:
            args.action = Arguments::Action::Version;
            return args;
        case ':':
            // mingw's getopt_long reports "--markers=yes" so too: a value
            // given to an option that takes none is still that.
            if (const std::string word = argv[optind - 1];
                word.starts_with("--") && word.find('=') != std::string::npos)
                throw UsageError {refusal(argv)};
            throw UsageError {"option " + offendingOption(argv) + " needs an argument"};
        default:
            throw UsageError {refusal(argv)};
        }
    }
    // Whatever follows "--" is inputs.
    for (int i = optind; i < argc; ++i) {
        args.sources.push_back({Source::Kind::Wav, argv[i]});
        split.joinOnly("the input '" + std::string(argv[i]) + "'");
    }
    if (split.apply(args))
        return args;

    if (header)
        args.header = *header;
    args.conversion = conversion.options();
    args.slots = slots.slots();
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
