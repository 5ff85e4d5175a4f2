/*
 * Table-driven tests of strandle::parseArguments. Rows in kAccepted pair a command line with the
 * values the parsed Arguments must hold, and rows in kRefused pair one with the exact problem
 * text. Both kinds of row go through parse(), which builds an argc and argv as main() would get
 * them. The two describe() overloads turn the optional conversion and slots into text, so a row
 * states them as one string and a mismatch shows readable words on both sides. The two
 * parameterized suites at the end run one test per row, named after the row.
 */
#include "arguments.h"

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using splicor::ConversionOptions;
using splicor::ResampleQuality;
using strandle::Arguments;
using strandle::Source;
using Action = Arguments::Action;

// Shorthand for the tables: sources are compared in order and by kind, so a row has to say whether
// a path came as a plain input or through -l. After a double dash even "-l" is expected as
// wav("-l").
Source wav(const char* path)
{
    return {Source::Kind::Wav, path};
}
Source list(const char* path)
{
    return {Source::Kind::List, path};
}

// Takes the words by value because it adds to them and hands out writable pointers into them.
// Those strings die when parse() returns, so the result can be read afterwards only where it owns
// its text. Many rows may run in one process, so parseArguments must start afresh on each call and
// carry nothing over from the last command line.
Arguments parse(std::vector<std::string> words)
{
    // The program name takes argv[0], as on a real command line; without it the first word of a
    // row would stand in that place. It has to go in before the pointers are collected, since
    // inserting moves the strings and may reallocate the vector, which would leave earlier
    // pointers dangling.
    words.insert(words.begin(), "strandle");
    std::vector<char*> argv;
    // The loop variable is a reference so that data() points into the strings held by words; a
    // copy would be gone after its iteration. data() of a non-const string gives a writable,
    // null-terminated char*, which is what argv needs without a cast.
    for (std::string& word : words)
        argv.push_back(word.data());
    // C guarantees main() that argv[argc] is null, and a parser may rely on it to stop. The count
    // passed below comes from words, not argv, so the terminator is not counted: the row with no
    // words gives argc 1 and argv {"strandle", null}.
    argv.push_back(nullptr);
    return strandle::parseArguments(static_cast<int>(words.size()), argv.data());
}

// A conversion request in words: the tables state it so, and a failure shows
// both sides.
std::string describe(const std::optional<ConversionOptions>& conversion)
{
    // No conversion at all is a different result from a conversion with no field set. A bare
    // --convert must give the long text with "-" for rate, channels and bits, while a plain join
    // must give this one.
    if (!conversion)
        return "no conversion";
    // An unset field prints as "-", so it can't be mistaken for a number: "-r 48000" alone would
    // read "rate 48000, channels -, bits -".
    const auto field = [](const auto& value) { return value ? std::to_string(*value) : std::string("-"); };
    const splicor::FormatRequest& format = conversion->format;
    // Indexed by the numeric value of the mono rule, so the words must stay in the order of the
    // enumerators, with mix at 0, left at 1 and right at 2. A rule added to the enum needs its
    // word here too, or the lookup reads past the end.
    static constexpr const char* kMonoRules[] = {"mix", "left", "right"};
    std::ostringstream text;
    // The wording and order here are a contract with the conversion strings in kAccepted: changing
    // either means changing both. For "-r 48000 -c2 -b 24" the text is "rate 48000, channels 2,
    // bits 24, integer, mix, dither, very-high". Any quality other than High prints as very-high,
    // so a further quality would need its own branch to be told apart.
    text << "rate " << field(format.rate) << ", channels " << field(format.channels) << ", bits " << field(format.bits)
         << (format.floatSamples ? ", float, " : ", integer, ") << kMonoRules[static_cast<int>(conversion->mono)]
         << (conversion->dither ? ", dither, " : ", rounding, ")
         << (conversion->quality == ResampleQuality::High ? "high" : "very-high");
    return text.str();
}

// Slots in words, as describe() puts a conversion.
std::string describe(const std::optional<Arguments::Slots>& slots)
{
    // Slots asked for without details still count as slots: a bare --slots must give "count -,
    // frames -, seconds -", not this text.
    if (!slots)
        return "no slots";
    // Goes through a stream rather than std::to_string, which would write a floating-point 1.5 as
    // 1.500000. The stream gives 1.5, and 2 for a whole number of seconds, as the rows spell them.
    // Its default precision is six significant digits, so lengths that differ only beyond that
    // would look the same here; integers such as the largest frame count print in full.
    const auto field = [](const auto& value) {
        std::ostringstream text;
        if (value)
            text << *value;
        else
            text << '-';
        return text.str();
    };
    // Frames and seconds are two ways to give one length, so a row expects at most one of them:
    // "--slot-length=66150f" fills frames and leaves seconds at "-", and "--slot-length=1.5" does
    // the reverse.
    return "count " + field(slots->count) + ", frames " + field(slots->frames) + ", seconds " + field(slots->seconds);
}

// A command line that parses, and what the arguments then hold.
struct AcceptedCase {
    // Becomes part of the test's name, so it must be unique within its table and made of letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::vector<std::string> words; // after the program name
    // The members from here on have defaults, so a row states only what its command line changes.
    // Their order matters: the shorter rows fill them by position, and designated initializers
    // must also follow the order of declaration. A new member put in the middle would shift the
    // positional rows.
    Action action = Action::Join;
    // The path after parsing, not the word as typed: "-o -" is expected here as "/dev/stdout".
    std::string output = {};
    // Unset means no silence file was given, which differs from one with an empty name.
    std::optional<std::string> silence = {};
    std::vector<Source> sources = {};
    bool verbose = false;
    bool quiet = false;
    Arguments::Header header = Arguments::Header::Fixed;
    std::string conversion = "no conversion"; // as describe() puts it
    bool markers = false;
    std::string slots = "no slots"; // as describe() puts it
    // Unset and zero are distinct: "--fade 0" must give 0, while a command line without --fade
    // must leave this empty.
    std::optional<unsigned> fadeMs = {};
    std::optional<std::string> manifest = {};
    // Action::Split
    std::string splitInput = {};
    std::string splitDirectory = {};
    bool force = false;
};

// A command line refused as bad usage, and the problem it is refused with.
struct RefusedCase {
    const char* name;
    std::vector<std::string> words;
    // The whole message, compared exactly, so rewording a message in the parser means updating its
    // rows here.
    std::string problem;
};

// Shown in test names and failures instead of the raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os)
{
    *os << c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// RefusedCase.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Rows probe the edges as well as plain use. Repeating an option is accepted when the values agree
// as numbers, not as text: 44100 with 0044100, or 1.5 with 01.50. A plain --slots next to
// --slots=64 is no conflict either, and the count stands. The limits are the largest values
// accepted: 4294967295 is 2^32-1, 65535 is 2^16-1 and 18446744073709551615 is 2^64-1. In the
// positional rows the two booleans are verbose and then quiet, so "false, true" means quiet alone.
const AcceptedCase kAccepted[] = {
    {"InputsAndListsKeepCommandLineOrder", {"a.wav", "-l", "x.lst", "b.wav", "-o", "out.wav", "-l", "y.lst"},
        Action::Join, "out.wav", {}, {wav("a.wav"), list("x.lst"), wav("b.wav"), list("y.lst")}},
    {"LongOptions", {"--output=o.wav", "--silence", "m.wav", "--list=x.lst", "--verbose", "a.wav"}, Action::Join,
        "o.wav", "m.wav", {list("x.lst"), wav("a.wav")}, true},
    {"AttachedShortValues", {"-oo.wav", "-sm.wav", "-lx.lst", "-v"}, Action::Join, "o.wav", "m.wav", {list("x.lst")},
        true},
    {"EverythingAfterDoubleDashIsAnInput", {"-o", "o.wav", "a.wav", "--", "-l", "-v"}, Action::Join, "o.wav", {},
        {wav("a.wav"), wav("-l"), wav("-v")}},
    {"DashOutputIsStandardOutput", {"-o", "-", "a.wav"}, Action::Join, "/dev/stdout", {}, {wav("a.wav")}},
    {"HelpNeedsNothingElse", {"--help"}, Action::Help},
    {"HelpAfterOtherOptions", {"-o", "o.wav", "--help", "a.wav"}, Action::Help},
    {"HelpAfterAConversionRuleAlone", {"--mono=left", "--help"}, Action::Help},
    {"Version", {"--version"}, Action::Version},
    {"QuietAndFirstHeader", {"-q", "--header=first", "-o", "o.wav", "a.wav"}, Action::Join, "o.wav", {}, {wav("a.wav")},
        false, true, Arguments::Header::First},
    {"FixedHeaderAndQuietLong", {"--quiet", "--header", "fixed", "-o", "o.wav", "a.wav"}, Action::Join, "o.wav", {},
        {wav("a.wav")}, false, true, Arguments::Header::Fixed},
    {.name = "ConvertAloneLeavesTheFieldsToTheHeaderWithDefaultRules",
        .words = {"--convert", "--header=first", "--header=first", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .header = Arguments::Header::First,
        .conversion = "rate -, channels -, bits -, integer, mix, dither, very-high"},
    {.name = "ShortFormatOptionsImplyConversion",
        .words = {"-o", "o.wav", "-r", "48000", "-c2", "-b", "24", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .conversion = "rate 48000, channels 2, bits 24, integer, mix, dither, very-high"},
    {.name = "LongOptionsAtTheirLimitsWithEveryRule",
        .words = {"--rate=4294967295", "--channels", "65535", "--bits=8", "--mono=right", "--no-dither",
            "--quality=high", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .conversion = "rate 4294967295, channels 65535, bits 8, integer, right, rounding, high"},
    {.name = "FloatAloneAndSmallestValues",
        .words = {"--float", "-r1", "-c", "1", "--mono=left", "--quality=very-high", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .conversion = "rate 1, channels 1, bits -, float, left, dither, very-high"},
    {.name = "ThirtyTwoBitsGoWithFloatInEitherOrder",
        .words = {"-b32", "--float", "--bits=32", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .conversion = "rate -, channels -, bits 32, float, mix, dither, very-high"},
    {.name = "SameValueTwiceAndLeadingZeros",
        .words = {"-r", "44100", "--rate=0044100", "--mono=mix", "--mono", "mix", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .conversion = "rate 44100, channels -, bits -, integer, mix, dither, very-high"},
    {.name = "EveryChainOptionLong",
        .words = {"--markers", "--slots", "--fade=50", "--manifest=chain.json", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .markers = true,
        .slots = "count -, frames -, seconds -",
        .fadeMs = 50u,
        .manifest = "chain.json"},
    {.name = "SlotCountWithLengthInSecondsAndNoFade",
        .words = {"--slots=16", "--slot-length=1.5", "--slot-length", "01.50", "--fade", "0", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .slots = "count 16, frames -, seconds 1.5",
        .fadeMs = 0u},
    {.name = "SlotLengthInFramesImpliesSlotsAndACountMayFollowPlainSlots",
        .words = {"--slot-length=66150f", "--slots", "--slots=64", "--slots=64", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .slots = "count 64, frames 66150, seconds -"},
    {.name = "SlotsAtTheirLimits",
        .words = {"--slot-length=18446744073709551615f", "--slots=4294967295", "-o", "o.wav", "a.wav"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .slots = "count 4294967295, frames 18446744073709551615, seconds -"},
    {.name = "WholeSecondsAndOneSlot",
        .words = {"--slot-length=2", "-o", "o.wav", "a.wav", "--slots=1"},
        .output = "o.wav",
        .sources = {wav("a.wav")},
        .slots = "count 1, frames -, seconds 2"},
    {.name = "SplitWithDirectoryForceAndReports",
        .words = {"--split=chain.wav", "-d", "out", "--force", "-v", "-q"},
        .action = Action::Split,
        .verbose = true,
        .quiet = true,
        .splitInput = "chain.wav",
        .splitDirectory = "out",
        .force = true},
    {.name = "SplitLongDirectoryFirst",
        .words = {"--directory=out", "--split", "chain.wav"},
        .action = Action::Split,
        .splitInput = "chain.wav",
        .splitDirectory = "out"},
    {.name = "HelpAfterSplitAlone", .words = {"--split=chain.wav", "--help"}, .action = Action::Help},
};

// Messages name the option as it was typed, short or long, with an abbreviation written out: --ra
// is reported as --rate. When two options clash by value, the later one is named, so "-r 44100
// --rate=48000" blames --rate. Numbers are tried just past a limit and far past it, since
// 4294967296 still fits 64 bits but 99999999999999999999999 does not. A second --manifest is
// refused even with the same value, unlike a repeated --rate.
const RefusedCase kRefused[] = {
    {"NoArguments", {}, "no output file: give -o OUTPUT"},
    {"NoOutput", {"a.wav"}, "no output file: give -o OUTPUT"},
    {"NoInputs", {"-o", "o.wav", "-s", "m.wav"}, "no inputs: give input files or -l LISTFILE"},
    {"UnknownHeader", {"--header=last", "-o", "o.wav", "a.wav"}, "--header takes fixed or first, not 'last'"},
    {"UnknownShortOption", {"-o", "o.wav", "-x", "a.wav"}, "unknown option -x"},
    {"UnknownLongOption", {"-o", "o.wav", "--noisy=yes", "a.wav"}, "unknown option --noisy"},
    {"MissingOutputArgument", {"a.wav", "-o"}, "option -o needs an argument"},
    {"MissingListArgument", {"-o", "o.wav", "--list"}, "option --list needs an argument"},
    {"MissingRateArgument", {"-o", "o.wav", "a.wav", "-r"}, "option -r needs an argument"},
    {"OutputTwice", {"-o", "a.wav", "-o", "b.wav", "c.wav"}, "-o given more than once"},
    {"SilenceTwice", {"-o", "o.wav", "-s", "a.wav", "-s", "b.wav", "c.wav"}, "-s given more than once"},
    {"RateZero", {"--rate=0", "-o", "o.wav", "a.wav"},
        "--rate takes a whole number of Hz from 1 to 4294967295, not '0'"},
    {"RateJustBeyondItsType", {"-r", "4294967296", "-o", "o.wav", "a.wav"},
        "-r takes a whole number of Hz from 1 to 4294967295, not '4294967296'"},
    {"RateBeyondAnyType", {"-r99999999999999999999999", "-o", "o.wav", "a.wav"},
        "-r takes a whole number of Hz from 1 to 4294967295, not '99999999999999999999999'"},
    {"RateWithSign", {"-r", "+44100", "-o", "o.wav", "a.wav"},
        "-r takes a whole number of Hz from 1 to 4294967295, not '+44100'"},
    {"RateNegative", {"-r", "-1", "-o", "o.wav", "a.wav"},
        "-r takes a whole number of Hz from 1 to 4294967295, not '-1'"},
    {"RateWithUnit", {"-r", "44100Hz", "-o", "o.wav", "a.wav"},
        "-r takes a whole number of Hz from 1 to 4294967295, not '44100Hz'"},
    {"RateWithLeadingSpace", {"-r", " 44100", "-o", "o.wav", "a.wav"},
        "-r takes a whole number of Hz from 1 to 4294967295, not ' 44100'"},
    {"RateEmpty", {"--rate=", "-o", "o.wav", "a.wav"},
        "--rate takes a whole number of Hz from 1 to 4294967295, not ''"},
    {"AbbreviatedLongOptionNamedInFull", {"--ra=4.41e4", "-o", "o.wav", "a.wav"},
        "--rate takes a whole number of Hz from 1 to 4294967295, not '4.41e4'"},
    {"ChannelsZero", {"-c", "0", "-o", "o.wav", "a.wav"},
        "-c takes a whole number of channels from 1 to 65535, not '0'"},
    {"ChannelsBeyondTheHeader", {"--channels=65536", "-o", "o.wav", "a.wav"},
        "--channels takes a whole number of channels from 1 to 65535, not '65536'"},
    {"SevenBits", {"-b", "7", "-o", "o.wav", "a.wav"}, "-b takes 8, 16, 24 or 32, not '7'"},
    {"SixtyFourBits", {"--bits=64", "-o", "o.wav", "a.wav"}, "--bits takes 8, 16, 24 or 32, not '64'"},
    {"FloatThenSixteenBits", {"--float", "-b", "16", "-o", "o.wav", "a.wav"},
        "--float writes 32-bit samples; -b 16 contradicts it"},
    {"TwentyFourBitsThenFloat", {"--bits=24", "-o", "o.wav", "a.wav", "--float"},
        "--float writes 32-bit samples; --bits=24 contradicts it"},
    {"UnknownMonoRule", {"--convert", "--mono=both", "-o", "o.wav", "a.wav"},
        "--mono takes mix, left or right, not 'both'"},
    {"UnknownQuality", {"--convert", "--quality", "best", "-o", "o.wav", "a.wav"},
        "--quality takes high or very-high, not 'best'"},
    {"MonoWithoutConversion", {"-o", "o.wav", "--mono=left", "a.wav"},
        "--mono applies only to a conversion: give --convert, -r, -c, -b or --float"},
    {"FirstOfSeveralRulesWithoutConversionNamed", {"--no-dither", "--quality=high", "-o", "o.wav", "a.wav"},
        "--no-dither applies only to a conversion: give --convert, -r, -c, -b or --float"},
    {"QualityWithoutConversion", {"-o", "o.wav", "a.wav", "--quality=high"},
        "--quality applies only to a conversion: give --convert, -r, -c, -b or --float"},
    {"RateTwiceDifferent", {"-r", "44100", "--rate=48000", "-o", "o.wav", "a.wav"},
        "--rate given twice with different values"},
    {"BitsTwiceDifferent", {"-b", "16", "-b", "24", "-o", "o.wav", "a.wav"}, "-b given twice with different values"},
    {"MonoTwiceDifferent", {"-c1", "--mono=left", "--mono=right", "-o", "o.wav", "a.wav"},
        "--mono given twice with different values"},
    {"HeaderTwiceDifferent", {"--header=first", "--header=fixed", "-o", "o.wav", "a.wav"},
        "--header given twice with different values"},
    {"SlotsWithSilence", {"--slots", "-s", "m.wav", "-o", "o.wav", "a.wav"},
        "--slots does not go with -s: a slot's padding is its silence"},
    {"SilenceBeforeSlotLength", {"--silence=m.wav", "--slot-length=2", "--slots", "-o", "o.wav", "a.wav"},
        "--slot-length does not go with --silence: a slot's padding is its silence"},
    {"SlotsZero", {"--slots=0", "-o", "o.wav", "a.wav"},
        "--slots takes a whole number of slots from 1 to 4294967295, not '0'"},
    {"SlotsEmpty", {"--slots=", "-o", "o.wav", "a.wav"},
        "--slots takes a whole number of slots from 1 to 4294967295, not ''"},
    {"SlotsTwiceDifferent", {"--slots=16", "--slots", "--slots=32", "-o", "o.wav", "a.wav"},
        "--slots given twice with different values"},
    {"SlotLengthZeroSeconds", {"--slot-length=0.000", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '0.000'"},
    {"SlotLengthZeroFrames", {"--slot-length=0f", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '0f'"},
    {"SlotLengthWithExponent", {"--slot-length=1e3", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '1e3'"},
    {"SlotLengthWithSign", {"--slot-length=+1.5", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '+1.5'"},
    {"SlotLengthWithoutLeadingDigit", {"--slot-length=.5", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '.5'"},
    {"SlotLengthEndingInPoint", {"--slot-length=5.", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '5.'"},
    {"SlotLengthTwoPoints", {"--slot-length=1.5.2", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '1.5.2'"},
    {"SlotLengthInfinite", {"--slot-length=inf", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not 'inf'"},
    {"SlotLengthFractionOfFrames", {"--slot-length=1.5f", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not '1.5f'"},
    {"SlotLengthBareUnit", {"--slot-length=f", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not 'f'"},
    {"SlotLengthFramesBeyondTheirType", {"--slot-length=18446744073709551616f", "-o", "o.wav", "a.wav"},
        "--slot-length takes seconds above zero (1.5) or a whole number of frames above zero (66150f), not "
        "'18446744073709551616f'"},
    {"SlotLengthTwiceDifferent", {"--slot-length=1.5", "--slot-length=66150f", "-o", "o.wav", "a.wav"},
        "--slot-length given twice with different values"},
    {"FadeBeyondFifty", {"--fade=51", "-o", "o.wav", "a.wav"},
        "--fade takes a whole number of milliseconds from 0 to 50, not '51'"},
    {"FadeFraction", {"--fade", "2.5", "-o", "o.wav", "a.wav"},
        "--fade takes a whole number of milliseconds from 0 to 50, not '2.5'"},
    {"FadeNegative", {"--fade=-1", "-o", "o.wav", "a.wav"},
        "--fade takes a whole number of milliseconds from 0 to 50, not '-1'"},
    {"FadeTwiceDifferent", {"--fade=5", "--fade=10", "-o", "o.wav", "a.wav"},
        "--fade given twice with different values"},
    {"ManifestTwice", {"--manifest=a.json", "--manifest=a.json", "-o", "o.wav", "a.wav"},
        "--manifest given more than once"},
    {"SplitWithOutput", {"--split=c.wav", "-d", "out", "-o", "o.wav"},
        "--split does not go with -o; it takes only -d, --force, -v and -q"},
    {"SplitWithAnInput", {"--split=c.wav", "-d", "out", "a.wav"},
        "--split does not go with the input 'a.wav'; it takes only -d, --force, -v and -q"},
    {"SplitWithAnInputAfterDoubleDash", {"--split=c.wav", "-d", "out", "--", "-v"},
        "--split does not go with the input '-v'; it takes only -d, --force, -v and -q"},
    {"SplitAfterAList", {"--list=x.lst", "--split=c.wav", "-d", "out"},
        "--split does not go with --list; it takes only -d, --force, -v and -q"},
    {"SplitWithSilence", {"--split=c.wav", "-d", "out", "-s", "m.wav"},
        "--split does not go with -s; it takes only -d, --force, -v and -q"},
    {"SplitWithMarkers", {"--split=c.wav", "-d", "out", "--markers"},
        "--split does not go with --markers; it takes only -d, --force, -v and -q"},
    {"SplitWithAConversionRule", {"--mono=left", "--split=c.wav", "-d", "out"},
        "--split does not go with --mono; it takes only -d, --force, -v and -q"},
    {"SplitWithHeader", {"--split=c.wav", "-d", "out", "--header=first"},
        "--split does not go with --header; it takes only -d, --force, -v and -q"},
    {"SplitWithoutDirectory", {"--split=c.wav", "--force"},
        "--split needs -d DIRECTORY, the folder to write the regions into"},
    {"SplitTwice", {"--split=a.wav", "--split=b.wav", "-d", "out"}, "--split given more than once"},
    {"MissingSplitArgument", {"-d", "out", "--split"}, "option --split needs an argument"},
    {"DirectoryTwice", {"--split=c.wav", "-d", "a", "--directory=b"}, "--directory given more than once"},
    {"DirectoryWithoutSplit", {"-d", "out", "-o", "o.wav", "a.wav"}, "-d applies only to --split"},
    {"LongDirectoryWithoutSplit", {"--directory=out", "-o", "o.wav", "a.wav"}, "--directory applies only to --split"},
    {"ForceWithoutSplit", {"-o", "o.wav", "a.wav", "--force"}, "--force applies only to --split"},
    {"AmbiguousAbbreviation", {"--slot=2", "-o", "o.wav", "a.wav"},
        "option --slot is ambiguous: --slots, --slot-length"},
    {"ValueForAnOptionWithout", {"--markers=yes", "-o", "o.wav", "a.wav"}, "option --markers takes no value"},
    {"ValueForAnAbbreviatedOptionWithout", {"--forc=yes", "--split=c.wav", "-d", "out"},
        "option --force takes no value"},
};

class AcceptedCommandLine : public testing::TestWithParam<AcceptedCase> { };

// Which fields are compared depends on the expected action. Help and Version rows check only the
// action and the empty problem, so whatever else their command lines set goes unchecked.
TEST_P(AcceptedCommandLine, GivesTheExpectedRequest)
{
    const AcceptedCase& c = GetParam();
    const Arguments args = parse(c.words);
    EXPECT_EQ(args.action, c.action);
    // Checked for all actions: a command line that parses must leave no message behind.
    EXPECT_EQ(args.problem, "");
    // The split fields are not looked at for a join, so a row that expects anything of them has to
    // set the action to Split.
    if (c.action == Action::Join) {
        EXPECT_EQ(args.output, c.output);
        EXPECT_EQ(args.silence, c.silence);
        // Compares length, order, kind and path, so it catches a parser that gathers lists apart
        // from inputs: "a.wav -l x.lst b.wav" must keep the list between the two files.
        EXPECT_EQ(args.sources, c.sources);
        EXPECT_EQ(args.verbose, c.verbose);
        EXPECT_EQ(args.quiet, c.quiet);
        EXPECT_EQ(args.header, c.header);
        // Compared as text, so a failure prints both requests in full instead of the bytes of a
        // structure.
        EXPECT_EQ(describe(args.conversion), c.conversion);
        EXPECT_EQ(args.markers, c.markers);
        EXPECT_EQ(describe(args.slots), c.slots);
        EXPECT_EQ(args.fadeMs, c.fadeMs);
        EXPECT_EQ(args.manifest, c.manifest);
    }
    // Verbose and quiet are checked again here because they apply to a split too, and the block
    // above was skipped.
    if (c.action == Action::Split) {
        EXPECT_EQ(args.splitInput, c.splitInput);
        EXPECT_EQ(args.splitDirectory, c.splitDirectory);
        EXPECT_EQ(args.force, c.force);
        EXPECT_EQ(args.verbose, c.verbose);
        EXPECT_EQ(args.quiet, c.quiet);
    }
}

class RefusedCommandLine : public testing::TestWithParam<RefusedCase> { };

// Only the action and the message are checked; the other fields of a refused command line are left
// open, so callers should not count on them.
TEST_P(RefusedCommandLine, NamesTheProblem)
{
    const Arguments args = parse(GetParam().words);
    EXPECT_EQ(args.action, Action::BadUsage);
    EXPECT_EQ(args.problem, GetParam().problem);
}

// The parameter is generic because the two suites pass different info types; both rows have a name
// member. It yields test names such as
// CommandLine/AcceptedCommandLine.GivesTheExpectedRequest/Version, which can be used to filter for
// a single row.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };
// The TEST_P bodies run only through these instantiations. ValuesIn takes the whole array, so a
// new row becomes a test with no further change. Both can share the prefix CommandLine because
// their suite names differ.
INSTANTIATE_TEST_SUITE_P(CommandLine, AcceptedCommandLine, testing::ValuesIn(kAccepted), caseName);
INSTANTIATE_TEST_SUITE_P(CommandLine, RefusedCommandLine, testing::ValuesIn(kRefused), caseName);

} // namespace
