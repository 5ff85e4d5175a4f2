// strandle --split: a marked chain split back into its regions, sample for
// sample, over a table of formats; the names its labels give, hostile ones
// kept inside the folder; existing files refused without --force, and a
// symbolic link at a name never followed out of the folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "strandle_fixture.h"
#include "support/wav_markers.h"
#include "testsupport/wav_builder.h"

namespace strandle_testing {

namespace {

using fixtures::Bytes;
using fixtures::Format;

struct SplitFormat {
    std::string name;
    Format format;
    std::size_t fmtSize;
    bool labelled; // labels and lengths (with silence between regions), else cue points alone
};

std::size_t frameBytes(const Format& format)
{
    return std::size_t {format.channels} * ((format.bitsPerSample + 7) / 8);
}

const Format kExtensible24 {.tag = fixtures::kExtensible, .channels = 2, .bitsPerSample = 24, .channelMask = 3};

const std::vector<SplitFormat> kFormats {
    {"Pcm8Mono", {.bitsPerSample = 8}, 16, true},
    {"Pcm8MonoCuesOnly", {.bitsPerSample = 8}, 16, false},
    {"Pcm16Stereo", {.channels = 2}, 16, true},
    {"Pcm16StereoCuesOnly", {.channels = 2}, 16, false},
    {"Pcm24Mono", {.bitsPerSample = 24}, 16, true},
    {"Float32Stereo", {.tag = fixtures::kFloat, .channels = 2, .bitsPerSample = 32}, 18, true},
    {"Extensible24StereoCuesOnly", kExtensible24, 40, false},
};

class SplitTest : public StrandleTest { };

// A chain of `regions` (frame counts) with `gap` frames of other bytes after
// each, and the markers of the regions; each region's samples are distinct.
struct Chain {
    Bytes file;
    std::vector<Bytes> regions;
};

Chain makeChain(const SplitFormat& c, const std::vector<std::string>& labels)
{
    const std::size_t gap = c.labelled ? 3 : 0;
    Chain chain;
    Bytes data;
    std::vector<support::MarkerOut> markers;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::size_t frames = 10 + 2 * k;
        markers.push_back({data.size() / frameBytes(c.format), labels[k], frames});
        chain.regions.push_back(fixtures::samples(frames * frameBytes(c.format), static_cast<unsigned>(k + 1)));
        data = fixtures::concat({data, chain.regions.back(), Bytes(gap * frameBytes(c.format), 0x55)});
    }
    Bytes chunks = support::markerChunks(markers);
    if (!c.labelled)
        chunks.resize(8 + 4 + 24 * markers.size()); // the "cue " chunk alone
    std::vector<fixtures::Chunk> parts {{"fmt ", fixtures::fmtBody(c.format, c.fmtSize)}, {"data", data}};
    chain.file = fixtures::concat({fixtures::riffFile(parts), chunks});
    // The RIFF size the builder gave covers the header and data only: state the whole file.
    const auto riffSize = static_cast<std::uint32_t>(chain.file.size() - 8);
    for (int k = 0; k < 4; ++k)
        chain.file[4 + k] = static_cast<unsigned char>(riffSize >> (8 * k));
    return chain;
}

TEST_F(SplitTest, GivesEveryRegionBackSampleForSample)
{
    for (const SplitFormat& c : kFormats) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> labels {"kick", "snare \xC3\xA9", "hat"};
        const Chain chain = makeChain(c, labels);
        const std::string out = dir / c.name;
        std::filesystem::create_directory(out);
        fixtures::writeFile(dir / (c.name + ".wav"), chain.file);
        const RunResult result = run({"--split=@/" + c.name + ".wav", "-d", out, "-v"});
        ASSERT_EQ(result.status, 0) << result.err;
        std::string report;
        std::uint64_t first = 0;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const std::string name = c.labelled ? labels[k] + ".wav" : "00" + std::to_string(k + 1) + ".wav";
            const Bytes expected
                = fixtures::riffFile({{"fmt ", fixtures::fmtBody(c.format, c.fmtSize)}, {"data", chain.regions[k]}});
            EXPECT_EQ(fixtures::readFile(out + "/" + name), expected) << name;
            const std::uint64_t frames = chain.regions[k].size() / frameBytes(c.format);
            report += out + "/" + name + ": frames " + std::to_string(first) + " to "
                + std::to_string(first + frames - 1) + "\n";
            first += frames + (c.labelled ? 3 : 0);
        }
        EXPECT_EQ(result.err, report);
        EXPECT_EQ(fixtures::TempDir::entriesOf(out).size(), labels.size());
    }
}

const SplitFormat kPlain {"Pcm16Mono", {}, 16, true};

TEST_F(SplitTest, NamesStayInsideTheFolderWhateverTheLabels)
{
    // Each label and the file it gives: hostile ones fall back to their number.
    const std::vector<std::pair<std::string, std::string>> cases {
        {"../escape", "001.wav"},
        {"..", "002.wav"},
        {".", "003.wav"},
        {"a/b", "004.wav"},
        {"back\\slash", "005.wav"},
        {"bell\a", "006.wav"},
        {"", "007.wav"},
        {std::string(300, 'x'), "008.wav"},
        {"kick", "kick.wav"},
        {"kick", "kick (2).wav"},
        {"011", "011.wav"},
        {"..hidden", "..hidden.wav"},
    };
    std::vector<std::string> labels;
    for (const auto& [label, file] : cases)
        labels.push_back(label);
    const Chain chain = makeChain(kPlain, labels);
    fixtures::writeFile(dir / "chain.wav", chain.file);
    // A folder of its own around the output folder shows any file written beside it.
    std::filesystem::create_directories(dir / "box/out");
    const RunResult result = run({"--split=@/chain.wav", "-d", "@/box/out"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(fixtures::TempDir::entriesOf(dir / "box"), std::vector<std::string> {"out"});
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Bytes region = fixtures::readFile(dir / ("box/out/" + cases[k].second));
        EXPECT_EQ(Bytes(region.begin() + 44, region.end()), chain.regions[k]) << cases[k].second;
    }
    EXPECT_EQ(fixtures::TempDir::entriesOf(dir / "box/out").size(), cases.size());
    // One warning per label not used, naming the file it gave instead.
    for (const char* file : {"001.wav", "002.wav", "003.wav", "004.wav", "005.wav", "006.wav", "007.wav", "008.wav"})
        EXPECT_NE(result.err.find(std::string("named ") + file + " instead"), std::string::npos) << file;
}

TEST_F(SplitTest, RefusesExistingFilesUnlessForcedAndNeverFollowsALinkOut)
{
    const Chain chain = makeChain(kPlain, {"one", "two"});
    fixtures::writeFile(dir / "chain.wav", chain.file);
    std::filesystem::create_directory(dir / "out");
    writeText(dir / "victim.wav", "outside");
    std::filesystem::create_symlink(dir / "victim.wav", dir / "out/two.wav");

    RunResult result = run({"--split=@/chain.wav", "-d", "@/out"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
        "strandle: " + (dir / "out/two.wav") + ": exists already; give --force to replace it (nothing was written)\n");
    EXPECT_EQ(fixtures::TempDir::entriesOf(dir / "out"), std::vector<std::string> {"two.wav"});

    result = run({"--split=@/chain.wav", "-d", "@/out", "--force"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readText(dir / "victim.wav"), "outside");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "out/two.wav"));
    const Bytes two = fixtures::readFile(dir / "out/two.wav");
    EXPECT_EQ(Bytes(two.begin() + 44, two.end()), chain.regions[1]);
}

TEST_F(SplitTest, RefusesAFileWithoutCuePointsByNameAndReason)
{
    std::filesystem::create_directory(dir / "out");
    const RunResult result = run({"--split=@/a.wav", "-d", "@/out"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandle: " + (dir / "a.wav") + ": no cue points to split it at\n");
    EXPECT_TRUE(fixtures::TempDir::entriesOf(dir / "out").empty());
}

} // namespace

} // namespace strandle_testing
