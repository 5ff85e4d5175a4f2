/*
 * Checks the parsing and formatting of list files on byte strings in memory, without touching the
 * disk. A table of inputs and expected paths drives two parameterized tests: one hands the whole
 * input to parse, the other feeds it in pieces to a ListParser and collects the paths with finish,
 * so both routes must agree. Two further tests pin the bytes that format writes and show which of
 * its lines parse takes back.
 */
#include "listfile/list_format.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

struct ParseCase {
    const char* name;
    std::string bytes;
    Paths expected;
};

// Shown in test names and failures instead of the raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string repeated(char c, std::size_t count)
{
    return std::string(count, c);
}

// A line of exactly `length` characters that is accepted as a path.
std::string wavLineOf(std::size_t length)
{
    // `length` must be at least 3, or the unsigned subtraction wraps to a huge count. A length of
    // 4095 gives 4092 times x and then wav.
    return repeated('x', length - 3) + "wav";
}

std::string bytes(std::initializer_list<std::string> parts)
{
    std::string all;
    for (const std::string& part : parts)
        all += part;
    return all;
}

// The length limit lies between 4095, kept, and 4096, skipped. Literals are split after \x1A
// because a following c or a would be read as another hex digit. The NUL row passes its length,
// 20, since a string built from the bare literal would end at the first NUL.
const ParseCase kParseCases[] = {
    {"EmptyFile", "", {}},
    {"HeaderOnly", "; Chainaroo for Win Generated\r\n", {}},
    {"CrLfLineEnds", "; Chainaroo for Win Generated\r\na.wav\r\nb.wav\r\n", {"a.wav", "b.wav"}},
    {"LfLineEnds", "a.wav\nb.wav\n", {"a.wav", "b.wav"}},
    {"NoHeaderNeeded", "first.wav\r\n", {"first.wav"}},
    {"LastLineWithoutLineEnd", "a.wav\r\nb.wav", {"a.wav", "b.wav"}},
    {"StrayCarriageReturnsDropped", "a.w\rav\r\n\r\rb.wav\r\r\n", {"a.wav", "b.wav"}},
    {"CtrlZEndsTheFile",
        "a.wav\r\nb.wav\x1A"
        "c.wav\r\n",
        {"a.wav", "b.wav"}},
    {"CtrlZMidLineEndsTheLine",
        "a.wav\r\nb.w\x1A"
        "av\r\n",
        {"a.wav"}},
    {"CommentSkipped", ";a.wav\r\nb.wav\r\n", {"b.wav"}},
    {"BlanksBeforeSemicolonMakeAPath", " ;a.wav\r\n\t;b.wav\r\n", {" ;a.wav", "\t;b.wav"}},
    {"EmptyAndShortLinesSkipped", "\r\n\r\na\r\nav\r\nwav\r\n", {"wav"}},
    {"NoDotNeeded", "drumswav\r\n", {"drumswav"}},
    {"AnyAsciiCase", "a.WAV\r\nb.Wav\r\nc.wAv\r\n", {"a.WAV", "b.Wav", "c.wAv"}},
    {"NothingAfterWav", "a.wav \r\na.wavx\r\na.wav\t\r\na.wa\r\na.mp3\r\n", {}},
    {"NoTrimming", "  spaced name.wav\r\n", {"  spaced name.wav"}},
    {"DuplicatesKept", "a.wav\r\na.wav\r\n", {"a.wav", "a.wav"}},
    {"HighBytesKeptAndNotCaseFolded", "\x83\x54\x83\x93\x83\x76\x83\x8B.wav\r\nx.\xD7\xC1\xD6\r\n",
        {"\x83\x54\x83\x93\x83\x76\x83\x8B.wav"}},
    {"TextBeforeNulIsTheLine", std::string("a.wav\0junk\r\nb.wav\0\r\n", 20), {"a.wav", "b.wav"}},
    {"LineOfMaximumLengthKept", bytes({wavLineOf(4095), "\r\nnext.wav\r\n"}), {wavLineOf(4095), "next.wav"}},
    {"LongerLineSkippedAndReadingGoesOn", bytes({"a.wav\r\n", wavLineOf(4096), "\r\nnext.wav\r\n"}),
        {"a.wav", "next.wav"}},
    {"CarriageReturnsNotCountedInLength", bytes({wavLineOf(4095), "\r\r\r\n"}), {wavLineOf(4095)}},
    {"LongLastLineWithoutLineEndSkipped", bytes({"a.wav\n", wavLineOf(10000)}), {"a.wav"}},
};

class ParseTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ParseTest, AcceptsExactlyTheExpectedPaths)
{
    EXPECT_EQ(listfile::parse(GetParam().bytes), GetParam().expected);
}

// Files arrive in pieces that may split a line, a CR LF pair or a long line
// anywhere; the result must not depend on where.
TEST_P(ParseTest, GivesTheSameFromPiecesOfAnySize)
{
    const std::string_view bytes = GetParam().bytes;
    // Size 1 parts every CR from its LF; 4094 leaves the last letter of a 4095-character first
    // line to the second piece.
    for (const std::size_t pieceSize : {1, 2, 3, 4094}) {
        listfile::ListParser parser;
        // substr shortens the last piece to what is left. Empty input is never fed at all, so
        // finish alone must give the empty list.
        for (std::size_t at = 0; at < bytes.size(); at += pieceSize)
            parser.feed(bytes.substr(at, pieceSize));
        EXPECT_EQ(parser.finish(), GetParam().expected) << "pieces of " << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Format, ParseTest, testing::ValuesIn(kParseCases), [](const auto& info) { return std::string(info.param.name); });

TEST(FormatTest, WritesHeaderThenEachPathWithCrLf)
{
    // format does not filter: a name that parse would skip is still written, and an empty path
    // becomes a bare CR LF.
    const Paths paths = {"a.wav", "not a path", "", "C:\\x\\b.WAV"};
    EXPECT_EQ(listfile::format(paths), "; Chainaroo for Win Generated\r\na.wav\r\nnot a path\r\n\r\nC:\\x\\b.WAV\r\n");
    EXPECT_EQ(listfile::format({}), "; Chainaroo for Win Generated\r\n");
}

TEST(FormatTest, ParseGivesBackTheWavPathsInOrder)
{
    // Only skip.txt is lost on the way back. The 4095-character path survives because its CR LF
    // does not count towards the limit.
    const Paths written = {"z.wav", "skip.txt", "\x83\x54.WAV", wavLineOf(4095), "a.wav"};
    const Paths expected = {"z.wav", "\x83\x54.WAV", wavLineOf(4095), "a.wav"};
    EXPECT_EQ(listfile::parse(listfile::format(written)), expected);
}

} // namespace
