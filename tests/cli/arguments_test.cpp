#include "arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using strandle::Arguments;
using strandle::Source;
using Action = Arguments::Action;

Source wav(const char* path)
{
    return {Source::Kind::Wav, path};
}
Source list(const char* path)
{
    return {Source::Kind::List, path};
}

struct ParseCase {
    const char* name;
    std::vector<std::string> words; // after the program name
    Action action;
    std::string problem = {};
    std::string output = {};
    std::optional<std::string> silence = {};
    std::vector<Source> sources = {};
    bool verbose = false;
    bool quiet = false;
    Arguments::Header header = Arguments::Header::Fixed;
};

// Shown in test names and failures instead of the raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

const ParseCase kCases[] = {
    {"InputsAndListsKeepCommandLineOrder", {"a.wav", "-l", "x.lst", "b.wav", "-o", "out.wav", "-l", "y.lst"},
        Action::Join, "", "out.wav", {}, {wav("a.wav"), list("x.lst"), wav("b.wav"), list("y.lst")}},
    {"LongOptions", {"--output=o.wav", "--silence", "m.wav", "--list=x.lst", "--verbose", "a.wav"}, Action::Join, "",
        "o.wav", "m.wav", {list("x.lst"), wav("a.wav")}, true},
    {"AttachedShortValues", {"-oo.wav", "-sm.wav", "-lx.lst", "-v"}, Action::Join, "", "o.wav", "m.wav",
        {list("x.lst")}, true},
    {"EverythingAfterDoubleDashIsAnInput", {"-o", "o.wav", "a.wav", "--", "-l", "-v"}, Action::Join, "", "o.wav", {},
        {wav("a.wav"), wav("-l"), wav("-v")}},
    {"DashOutputIsStandardOutput", {"-o", "-", "a.wav"}, Action::Join, "", "/dev/stdout", {}, {wav("a.wav")}},
    {"HelpNeedsNothingElse", {"--help"}, Action::Help},
    {"HelpAfterOtherOptions", {"-o", "o.wav", "--help", "a.wav"}, Action::Help},
    {"Version", {"--version"}, Action::Version},
    {"NoArguments", {}, Action::BadUsage, "no output file: give -o OUTPUT"},
    {"NoOutput", {"a.wav"}, Action::BadUsage, "no output file: give -o OUTPUT"},
    {"NoInputs", {"-o", "o.wav", "-s", "m.wav"}, Action::BadUsage, "no inputs: give input files or -l LISTFILE"},
    {"QuietAndFirstHeader", {"-q", "--header=first", "-o", "o.wav", "a.wav"}, Action::Join, "", "o.wav", {},
        {wav("a.wav")}, false, true, Arguments::Header::First},
    {"FixedHeaderAndQuietLong", {"--quiet", "--header", "fixed", "-o", "o.wav", "a.wav"}, Action::Join, "", "o.wav", {},
        {wav("a.wav")}, false, true, Arguments::Header::Fixed},
    {"UnknownHeader", {"--header=last", "-o", "o.wav", "a.wav"}, Action::BadUsage,
        "--header takes fixed or first, not 'last'"},
    {"UnknownShortOption", {"-o", "o.wav", "-x", "a.wav"}, Action::BadUsage, "unknown option -x"},
    {"UnknownLongOption", {"-o", "o.wav", "--noisy=yes", "a.wav"}, Action::BadUsage, "unknown option --noisy"},
    {"MissingOutputArgument", {"a.wav", "-o"}, Action::BadUsage, "option -o needs an argument"},
    {"MissingListArgument", {"-o", "o.wav", "--list"}, Action::BadUsage, "option --list needs an argument"},
    {"OutputTwice", {"-o", "a.wav", "-o", "b.wav", "c.wav"}, Action::BadUsage, "-o given more than once"},
    {"SilenceTwice", {"-o", "o.wav", "-s", "a.wav", "-s", "b.wav", "c.wav"}, Action::BadUsage,
        "-s given more than once"},
};

class ParseArgumentsTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ParseArgumentsTest, GivesTheExpectedRequest)
{
    const ParseCase& c = GetParam();
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "strandle");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const Arguments args = strandle::parseArguments(static_cast<int>(words.size()), argv.data());
    EXPECT_EQ(args.action, c.action);
    EXPECT_EQ(args.problem, c.problem);
    if (c.action == Action::Join) {
        EXPECT_EQ(args.output, c.output);
        EXPECT_EQ(args.silence, c.silence);
        EXPECT_EQ(args.sources, c.sources);
        EXPECT_EQ(args.verbose, c.verbose);
        EXPECT_EQ(args.quiet, c.quiet);
        EXPECT_EQ(args.header, c.header);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ParseArgumentsTest, testing::ValuesIn(kCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
