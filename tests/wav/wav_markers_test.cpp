// The marker chunks (support/wav_markers.h): what markerChunks writes, read
// back field by field by the tests' own parser; what readMarkers makes of
// files written by hand, hostile ones among them; and the two together.
#include "support/wav_markers.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/riff_chunks.h"
#include "testsupport/marker_parser.h"
#include "testsupport/wav_builder.h"

using namespace fixtures;
using support::Marker;
using support::MarkerOut;

namespace {

const Bytes kData = samples(400); // 200 frames of 16-bit mono

// The shift picks the byte for place k: 0, 8, 16 and 24 bits in little-endian order, 24, 16, 8 and
// 0 in big-endian, so 7 becomes 07 00 00 00 or 00 00 00 07.
void put32(Bytes& out, std::uint32_t value, bool bigEndian = false)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<unsigned char>(value >> (bigEndian ? 24 - 8 * k : 8 * k)));
}

struct Point {
    std::uint32_t id;
    std::uint32_t frame;
};

// A "cue " body with `count` as its point count (default: the points').
Bytes cueBody(const std::vector<Point>& points, std::optional<std::uint32_t> count = {}, bool bigEndian = false)
{
    Bytes body;
    // A count given by the caller replaces the true one and changes nothing else, which is how a
    // body can claim two points and hold one.
    put32(body, count.value_or(static_cast<std::uint32_t>(points.size())), bigEndian);
    for (const Point& point : points) {
        // A point takes 24 bytes. Its frame goes in twice, as the position and as the sample
        // offset, so files built here cannot show which of the two readMarkers goes by.
        put32(body, point.id, bigEndian);
        put32(body, point.frame, bigEndian);
        body.insert(body.end(), {'d', 'a', 't', 'a'});
        put32(body, 0, bigEndian);
        put32(body, 0, bigEndian);
        put32(body, point.frame, bigEndian);
    }
    return body;
}

// A sub-chunk of a list, padded to even; `size` lies about its body when given.
Bytes entry(const std::string& id, const Bytes& body, std::optional<std::uint32_t> size = {}, bool bigEndian = false)
{
    Bytes out = bytesOf(id);
    // The size leaves out the pad byte: a body of a four-byte id and "abc" is written as 7 and
    // fills 8 bytes after the header.
    put32(out, size.value_or(static_cast<std::uint32_t>(body.size())), bigEndian);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
        out.push_back(0);
    return out;
}

// Adds no NUL after the text; a caller that wants one puts it in the string, with the length
// spelled out so that the literal is not cut there.
Bytes labl(std::uint32_t id, const std::string& text, bool bigEndian = false)
{
    Bytes body;
    put32(body, id, bigEndian);
    body.insert(body.end(), text.begin(), text.end());
    return entry("labl", body, {}, bigEndian);
}

Bytes ltxt(std::uint32_t id, std::uint32_t frames, bool bigEndian = false)
{
    Bytes body;
    put32(body, id, bigEndian);
    put32(body, frames, bigEndian);
    body.insert(body.end(), {'r', 'g', 'n', ' '});
    // The new bytes are zeros and bring the body to 20: id, length, purpose, then 8 bytes for the
    // country, language, dialect and code page.
    body.resize(body.size() + 8);
    return entry("ltxt", body, {}, bigEndian);
}

Bytes list(const std::string& type, std::initializer_list<Bytes> entries)
{
    Bytes body = bytesOf(type);
    // Entries come padded from entry() and the type is four bytes, so each entry starts at an even
    // offset in the body.
    for (const Bytes& e : entries)
        body.insert(body.end(), e.begin(), e.end());
    return body;
}

// A mono 16-bit file with `after` following its data chunk.
Bytes fileWith(std::vector<Chunk> after)
{
    std::vector<Chunk> chunks {{"fmt ", fmtBody()}, {"data", kData}};
    chunks.insert(chunks.end(), after.begin(), after.end());
    return riffFile(chunks);
}

std::vector<Marker> readBack(const Bytes& file)
{
    // The damage cases look for this name at the start of the error message, so the two must
    // change together.
    const support::MemorySource source("in.wav", file);
    return support::readMarkers(source, support::findWaveChunks(source));
}

std::string labelOf(const Marker& marker)
{
    // Keeps a missing label apart from an empty one, which shows as nothing at all.
    return marker.label.value_or("<none>");
}

TEST(MarkerChunks, ReadBackByTheTestsOwnParser)
{
    // Non-ASCII bytes, odd and even lengths (with and without a pad byte) and an empty label.
    const std::vector<MarkerOut> markers {
        {0, "kick", 100}, {100, "caf\xC3\xA9 \xFF", 7}, {107, "", 1}, {108, "odd", 0}, {0xFFFFFFFF, "x", 0xFFFFFFFF}};
    const ParsedMarkers parsed = parseMarkers(support::markerChunks(markers), true);
    EXPECT_EQ(parsed.problems, std::vector<std::string> {});
    EXPECT_EQ(parsed.chunkIds, (std::vector<std::string> {"cue ", "LIST"}));
    ASSERT_EQ(parsed.cues.size(), markers.size());
    ASSERT_EQ(parsed.labels.size(), markers.size());
    ASSERT_EQ(parsed.texts.size(), markers.size());
    for (std::size_t k = 0; k < markers.size(); ++k) {
        SCOPED_TRACE(k);
        // Markers get their ids from their place in the vector, counting from 1, whatever their
        // frames are.
        const auto id = static_cast<std::uint32_t>(k + 1);
        const CuePoint& cue = parsed.cues[k];
        EXPECT_EQ(cue.name, id);
        EXPECT_EQ(cue.position, markers[k].frame);
        EXPECT_EQ(cue.sampleOffset, markers[k].frame);
        EXPECT_EQ(cue.chunk, "data");
        EXPECT_EQ(cue.chunkStart, 0u);
        EXPECT_EQ(cue.blockStart, 0u);
        EXPECT_EQ(parsed.labels[k].name, id);
        EXPECT_EQ(parsed.labels[k].text, markers[k].label);
        const LabelledText& text = parsed.texts[k];
        EXPECT_EQ(text.name, id);
        EXPECT_EQ(text.sampleLength, markers[k].frames);
        EXPECT_EQ(text.purpose, "rgn ");
        EXPECT_EQ(text.country + text.language + text.dialect + text.codePage, 0);
        EXPECT_EQ(text.text, "");
    }
}

TEST(MarkerChunks, RefusesWhatTheChunksCannotHold)
{
    // Each marker breaks one limit and keeps the others: a frame one past 32 bits, a length one
    // past 32 bits, and a NUL inside a label, where a reader that stops at the NUL would see only
    // "a". The explicit length 3 is what gets that NUL into the string.
    for (const MarkerOut& marker : {MarkerOut {0x1'0000'0000, "a", 1}, MarkerOut {0, "a", 0x1'0000'0000},
             MarkerOut {0, std::string("a\0b", 3), 1}}) {
        EXPECT_THROW(support::markerChunks(std::vector {marker}), std::invalid_argument) << marker.label;
    }
}

TEST(MarkerChunks, ReadBackByReadMarkersInEveryForm)
{
    const std::vector<MarkerOut> markers {{0, "one", 50}, {50, "", 150}, {200, "\x01/..", 3}};
    const Bytes chunks = support::markerChunks(markers);
    const Bytes riff = concat({fileWith({}), chunks});
    // In RF64 a data size of 0xFFFFFFFF means that the real one, here 400 bytes, stands in the
    // ds64 chunk; a reader that took it literally would never reach the markers. The JUNK chunk
    // puts an unrelated body of odd length between the data and the markers.
    Bytes rf64 = riffFileAs("RF64",
        {{"ds64", ds64Body(0, kData.size(), 200)}, {"fmt ", fmtBody()}, {"data", kData, 0xFFFFFFFF},
            {"JUNK", Bytes(3)}});
    rf64.insert(rf64.end(), chunks.begin(), chunks.end());
    for (const Bytes& file : {riff, rf64}) {
        const std::vector<Marker> read = readBack(file);
        ASSERT_EQ(read.size(), markers.size());
        for (std::size_t k = 0; k < markers.size(); ++k) {
            EXPECT_EQ(read[k].id, k + 1);
            EXPECT_EQ(read[k].frame, markers[k].frame);
            // The label read is an optional, so the second marker's "" matches only a label that
            // is present and empty, not a missing one.
            EXPECT_EQ(read[k].label, markers[k].label);
            EXPECT_EQ(read[k].frames, markers[k].frames);
        }
    }
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    std::string name;
    Bytes file;
    std::string expected; // "id@frame:label/frames" per marker, or "error: " and a part of the message
};

// GoogleTest finds this by argument lookup and prints the name for a failing case; otherwise it
// would dump the object's bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

// One marker with id 7 at frame 3, labelled "be" and 9 frames long, gives "7@3:be/9"; a marker
// without a length ends in "/-", and no markers give an empty string.
std::string summary(const std::vector<Marker>& markers)
{
    std::string text;
    for (const Marker& m : markers) {
        text += (text.empty() ? "" : " ") + std::to_string(m.id) + "@" + std::to_string(m.frame) + ":" + labelOf(m)
            + "/" + (m.frames ? std::to_string(*m.frames) : "-");
    }
    return text;
}

// The cases that expect an error hold a count or size larger than the bytes behind it, or a cue
// body of two bytes, too short for the count itself. The others must be read, odd as they are.
std::vector<ReadCase> readCases()
{
    // Each helper that writes numbers needs the flag here; one call without it would leave a
    // little-endian field in a big-endian file. The label's own NUL must not come back as part of
    // "be".
    const Bytes bigFile = riffFileAs("RIFX",
        {{"fmt ", fmtBody({.bigEndian = true})}, {"data", kData}, {"cue ", cueBody({{7, 3}}, {}, true)},
            {"LIST", list("adtl", {labl(7, std::string("be\0", 3), true), ltxt(7, 9, true)})}});
    // In the unsorted case the four markers keep the cue chunk's order, both points with id 2 get
    // the label "two", the length 5 goes to id 1 alone, and frame 999999 stays although the data
    // has 200 frames. In the odd-end case the label's size 7 is four id bytes and "abc", and the
    // list stops right there.
    return {
        {"NoCueChunk", fileWith({{"LIST", list("adtl", {labl(1, "x")})}}), ""},
        {"CueBeforeData", riffFile({{"fmt ", fmtBody()}, {"cue ", cueBody({{1, 5}})}, {"data", kData}}),
            "1@5:<none>/-"},
        {"UnsortedDuplicatesAndBeyondTheData",
            fileWith({{"cue ", cueBody({{2, 150}, {1, 10}, {2, 150}, {3, 999999}})},
                {"LIST", list("adtl", {labl(2, "two"), ltxt(1, 5)})}}),
            "2@150:two/- 1@10:<none>/5 2@150:two/- 3@999999:<none>/-"},
        {"EntriesForUnknownIdsAndFirstEntryWins",
            fileWith({{"cue ", cueBody({{1, 0}})},
                {"LIST", list("adtl", {labl(9, "nine"), ltxt(9, 4), labl(1, "first"), labl(1, "second")})}}),
            "1@0:first/-"},
        {"OtherListTypesIgnoredEveryAdtlRead",
            fileWith({{"cue ", cueBody({{1, 0}, {2, 1}})}, {"LIST", list("INFO", {labl(1, "info")})},
                {"LIST", list("adtl", {labl(1, "a")})}, {"LIST", list("adtl", {labl(2, "b")})}}),
            "1@0:a/- 2@1:b/-"},
        // An odd label without its NUL or pad byte ends the list.
        {"LabelWithoutNulAtOddEnd",
            fileWith({{"cue ", cueBody({{1, 0}})},
                {"LIST", Bytes {'a', 'd', 't', 'l', 'l', 'a', 'b', 'l', 7, 0, 0, 0, 1, 0, 0, 0, 'a', 'b', 'c'}}}),
            "1@0:abc/-"},
        {"ShortEntriesSkipped",
            fileWith({{"cue ", cueBody({{1, 0}})},
                {"LIST", list("adtl", {entry("ltxt", Bytes(8, 1)), entry("labl", Bytes(2))})}}),
            "1@0:<none>/-"},
        {"RifxBigEndian", bigFile, "7@3:be/9"},
        {"CueCountBeyondItsChunk", fileWith({{"cue ", cueBody({{1, 0}}, 2)}}), "error: claims 2 points but holds 1"},
        {"CueCountOfFourBillion", fileWith({{"cue ", cueBody({}, 0xFFFFFFFF)}}), "error: claims 4294967295 points"},
        {"CueChunkClaimingFourGibibytes", fileWith({{"cue ", cueBody({{1, 0}}), 0xFFFFFFF0}}),
            "error: chunk \"cue \" runs past the end of the file"},
        {"CueChunkTooShortForItsCount", fileWith({{"cue ", Bytes(2)}}), "error: has no point count"},
        {"ListRunsPastTheEnd", fileWith({{"cue ", cueBody({{1, 0}})}, {"LIST", list("adtl", {}), 1000}}),
            "error: chunk \"LIST\" runs past the end"},
        {"EntryRunsPastItsList",
            fileWith({{"cue ", cueBody({{1, 0}})}, {"LIST", list("adtl", {entry("labl", Bytes(8), 0x7FFFFFFF)})}}),
            "error: runs past the list's end"},
    };
}

class ReadMarkers : public testing::TestWithParam<ReadCase> { };

TEST_P(ReadMarkers, ReadsWhatTheFileHoldsOrNamesTheDamage)
{
    const ReadCase& c = GetParam();
    // The prefix chooses the branch, and substr(7) below drops its seven characters to leave the
    // part sought in the message.
    if (c.expected.starts_with("error: ")) {
        try {
            readBack(c.file);
            // Reached only when the read did not throw; the file is read again to show what came
            // out. An exception of another type is not caught here and fails the test too.
            ADD_FAILURE() << "read: " << summary(readBack(c.file));
        } catch (const support::FileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("in.wav: malformed WAV file (")) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.expected.substr(7)), std::string::npos) << error.what();
        }
    } else {
        EXPECT_EQ(summary(readBack(c.file)), c.expected);
    }
}

// The prefix makes the suite Support/ReadMarkers, which keeps it apart from the plain ReadMarkers
// suite of the TESTs below, whose fixture class is a different one.
INSTANTIATE_TEST_SUITE_P(
    Support, ReadMarkers, testing::ValuesIn(readCases()), [](const auto& info) { return info.param.name; });

TEST(ReadMarkers, AHundredThousandPointsWithLabels)
{
    std::vector<MarkerOut> markers;
    // Frames fall from 100,000 to 1 while the lengths rise from 0, so a reader that sorted by
    // frame would fail. Searching all labels anew for each point would take billions of steps.
    for (std::uint32_t k = 0; k < 100'000; ++k)
        markers.push_back({100'000 - k, std::to_string(k), k});
    const std::vector<Marker> read = readBack(concat({fileWith({}), support::markerChunks(markers)}));
    ASSERT_EQ(read.size(), markers.size());
    // Eleven markers are compared, from 0 to 99,990.
    for (std::size_t k = 0; k < markers.size(); k += 9'999) {
        EXPECT_EQ(read[k].frame, markers[k].frame);
        EXPECT_EQ(read[k].label, markers[k].label);
        EXPECT_EQ(read[k].frames, markers[k].frames);
    }
}

TEST(ReadMarkers, LabelsSharedByManyPointsStayWithinTheFilesSize)
{
    // 2,000 points share one id and a 1,000-byte label: two million bytes of labels from a file of 50,000.
    std::vector<Point> points(2'000, Point {1, 0});
    // The cue body is 4 + 2,000 * 24 = 48,004 bytes and the list adds about a thousand.
    const Bytes file
        = fileWith({{"cue ", cueBody(points)}, {"LIST", list("adtl", {labl(1, std::string(1'000, 'a'))})}});
    // Sharing an id is allowed in itself, as the table's duplicate case shows; what is refused
    // here is the total that the copied labels would reach.
    EXPECT_THROW(readBack(file), support::FileError);
}

} // namespace
