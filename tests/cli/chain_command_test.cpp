// Sample chains from the command line: what -v says, the manifest agreeing
// with the markers and with sox's view of the output, and no manifest from a
// join that failed.
#include <filesystem>

#include <gtest/gtest.h>

#include "strandle_fixture.h"
#include "testsupport/independent_readers.h"
#include "testsupport/marker_parser.h"
#include "testsupport/platform_skip.h"
#include "testsupport/wav_builder.h"

namespace {

using fixtures::Bytes;
using strandle_testing::RunResult;
using strandle_testing::StrandleTest;

TEST_F(StrandleTest, ChainManifestAgreesWithTheMarkersAndTheOutput)
{
    SKIP_ON_WINDOWS("sox reads the output");
    fixtures::writeFile(dir / "long.wav", fixtures::canonicalWav(fixtures::samples(2 * 300)));
    const RunResult result = run({"-v", "--markers", "--slots=4", "--manifest=@/chain.csv", "-o", "@/out.wav",
        "@/a.wav", "@/long.wav", "@/c.wav"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err,
        expand("@/a.wav: 44100 Hz mono 16-bit PCM\n@/long.wav: 44100 Hz mono 16-bit PCM\n"
               "@/c.wav: 44100 Hz mono 16-bit PCM\nslots: 4 of 300 frames (0.007 s)\nmarkers: 3\n"
               "manifest: @/chain.csv\n@/out.wav: ")
            + std::to_string(fixtures::readFile(dir / "out.wav").size()) + " bytes (2400 sample bytes)\n");
    EXPECT_EQ(fixtures::readText(dir / "chain.csv"),
        expand("path,label,start_frame,frames,start_seconds,seconds\n"
               "@/a.wav,a,0,2,0,4.5351473922902495e-05\n"
               "@/long.wav,long,300,300,0.006802721088435374,0.006802721088435374\n"
               "@/c.wav,c,600,3,0.013605442176870748,6.802721088435374e-05\n"));

    const fixtures::ParsedMarkers markers = fixtures::parseMarkers(fixtures::readFile(dir / "out.wav"));
    EXPECT_EQ(markers.problems, std::vector<std::string> {});
    ASSERT_EQ(markers.cues.size(), 3u);
    EXPECT_EQ(markers.cues[2].position, 600u);
    EXPECT_EQ(markers.texts[1].sampleLength, 300u);
    // Four slots of 300 frames, the last one empty.
    fixtures::expectReadAs(dir / "out.wav", {44100, 1, 16}, 1200);
}

TEST_F(StrandleTest, AFailedChainWritesNoManifest)
{
    fixtures::writeText(dir / "chain.json", "old");
    const RunResult result
        = run({"--slot-length=2f", "--manifest=@/chain.json", "-o", "@/out.wav", "@/a.wav", "@/c.wav"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, expand("strandle: @/c.wav: its 3 frames do not fit a slot of 2 frames\n"));
    EXPECT_EQ(fixtures::readText(dir / "chain.json"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));
}

// A manifest that cannot be written is found before the join is written, so
// the old output stays as it was.
TEST_F(StrandleTest, AManifestThatCannotBeWrittenKeepsTheOldOutput)
{
    fixtures::writeText(dir / "out.wav", "old");
    const RunResult result = run({"--markers", "--manifest=@/no-such-folder/chain.json", "-o", "@/out.wav", "@/a.wav"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with(expand("strandle: @/no-such-folder/chain.json: "))) << result.err;
    EXPECT_EQ(fixtures::readText(dir / "out.wav"), "old");
}

// A chain split back gives each input as it went in: its bytes as a join
// of it alone would write them (converted, where the chain converts), with
// neither the silence between nor a slot's padding.
TEST_F(StrandleTest, AChainSplitsBackIntoItsInputs)
{
    fixtures::writeFile(dir / "st.wav", fixtures::toneWave({.seconds = 0.01, .channels = 2, .sampleRate = 48000}));
    fixtures::writeFile(dir / "lo.wav", fixtures::toneWave({.seconds = 0.02, .sampleRate = 16000}));
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> inputs;
    } cases[] = {
        {"copied, with silence between", {"-s", "@/m.wav"}, {"@/a.wav", "@/c.wav", "@/b.wav"}},
        {"converted", {"--convert"}, {"@/st.wav", "@/a.wav", "@/lo.wav"}},
        {"in slots", {"--slots=8"}, {"@/c.wav", "@/a.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "parts");
        std::vector<std::string> chain = c.options;
        chain.insert(chain.end(), {"--markers", "-o", "@/chain.wav"});
        chain.insert(chain.end(), c.inputs.begin(), c.inputs.end());
        ASSERT_EQ(run(chain).status, 0);
        const RunResult split = run({"--split=@/chain.wav", "-d", "@/parts"});
        ASSERT_EQ(split.status, 0) << split.err;
        for (const std::string& input : c.inputs) {
            std::vector<std::string> alone(c.options.begin(), c.options.end());
            if (alone.front() == "-s" || alone.front().starts_with("--slots"))
                alone.clear();
            alone.insert(alone.end(), {"-o", "@/alone.wav", input});
            ASSERT_EQ(run(alone).status, 0);
            const std::string name = std::filesystem::path(expand(input)).filename().string();
            EXPECT_EQ(fixtures::readFile(dir / ("parts/" + name)), fixtures::readFile(dir / "alone.wav")) << input;
        }
    }
}

} // namespace
