// Joined files as other programs see them: sox and ffprobe read the fixed
// header, and for canonical inputs the join is exactly what sox produces;
// the same holds for joins that keep the first input's format.
#include <gtest/gtest.h>

#include "join.h"
#include "join_call.h"
#include "testsupport/file_bytes.h"
#include "testsupport/independent_readers.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"

using namespace fixtures;

namespace {

class Interop : public testing::Test {
protected:
    void SetUp() override { SKIP_ON_WINDOWS("sox and ffprobe are the Linux programs checked against"); }

    // A file of `sampleCount` sample frames made by sox (canonical for 16-bit mono or stereo).
    std::string soxInput(
        const std::string& name, int sampleCount, const std::string& wave, const StreamFormat& format = {})
    {
        const std::string path = dir / name;
        commandOutput(std::vector<std::string> {kSox, "-D", "-r", std::to_string(format.rate), "-c",
                          std::to_string(format.channels), "-n", "-b", std::to_string(format.bits), path, "synth",
                          std::to_string(sampleCount) + "s"}
            + words(wave));
        return path;
    }

    void expectReadAsMono44k16(const std::string& path, std::size_t sampleCount)
    {
        expectReadAs(path, {}, sampleCount);
    }

    // The join that keeps the first input's format, through the engine's plan.
    static void joinKeepingFirst(const std::string& output, const std::vector<std::string>& inputs)
    {
        std::vector<const char*> paths;
        for (const std::string& input : inputs)
            paths.push_back(input.c_str());
        splicor::writeJoin(splicor::planJoin(paths), output, splicor::HeaderChoice::First);
    }

    TempDir dir;
};

TEST_F(Interop, JoinOfSoxFilesEqualsSoxConcatenation)
{
    const std::vector<std::string> inputs = {
        soxInput("sine.wav", 4410, "sine 440"),
        soxInput("silence.wav", 2205, "sine 0 vol 0"),
        soxInput("square.wav", 1001, "square 300"),
        dir / "sine.wav",
    };
    for (const std::string& input : inputs)
        ASSERT_EQ(readFile(input).size(), 44 + 2 * std::stoul(commandOutput({kSox, "--i", "-s", input})))
            << input << " has no 44-byte header";

    ASSERT_TRUE(strandle(dir / "joined.wav", inputs)) << strandleError();
    // -D: no dither, so sox copies the 16-bit samples unchanged.
    commandOutput(std::vector<std::string> {kSox, "-D"} + inputs + std::vector<std::string> {dir / "by-sox.wav"});

    EXPECT_EQ(readFile(dir / "joined.wav"), readFile(dir / "by-sox.wav"));
    expectReadAsMono44k16(dir / "joined.wav", 4410 + 2205 + 1001 + 4410);
}

TEST_F(Interop, JoinOfUnusualLayoutsReadsAsMono44k16)
{
    writeFile(
        dir / "list.wav", riffFile({{"fmt ", fmtBody({}, 18)}, {"LIST", Bytes(21, 'x')}, {"data", samples(2000)}}));
    writeFile(dir / "stereo.wav", canonicalWav(samples(4000), {1, 2, 22050, 16}));
    writeFile(dir / "odd.wav", canonicalWav(samples(1001)));
    ASSERT_TRUE(strandle(dir / "joined.wav", {dir / "list.wav", dir / "stereo.wav", dir / "odd.wav"}))
        << strandleError();
    expectReadAsMono44k16(dir / "joined.wav", (2000 + 4000 + 1001) / 2);
}

TEST_F(Interop, KeptFormatEqualsSoxConcatenationAndReadsAsTheInputs)
{
    const StreamFormat formats[] = {{8000, 1}, {16000, 1}, {22050, 2}, {48000, 2}};
    for (const StreamFormat& format : formats) {
        SCOPED_TRACE(std::to_string(format.rate) + " Hz, " + std::to_string(format.channels) + " channels");
        const std::vector<std::string> inputs = {
            soxInput("a.wav", 1000, "sine 440", format), soxInput("b.wav", 333, "square 300", format), dir / "a.wav"};
        joinKeepingFirst(dir / "kept.wav", inputs);
        commandOutput({kSox, "-D", inputs[0], inputs[1], inputs[2], dir / "by-sox.wav"});
        EXPECT_EQ(readFile(dir / "kept.wav"), readFile(dir / "by-sox.wav"));
        expectReadAs(dir / "kept.wav", format, 1000 + 333 + 1000);
    }
}

// An input whose samples end in part of a frame (a file cut short, a 16-bit
// data chunk of odd length) adds its whole frames only, as sox reads it, so
// the next input's frames stay in step.
TEST_F(Interop, PartialLastFrameIsLeftOutAsSoxDoes)
{
    const StreamFormat stereo {44100, 2};
    const std::string whole = soxInput("whole.wav", 1000, "sine 440", stereo);
    const Bytes wholeBytes = readFile(whole);
    for (const std::size_t cut : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(cut) + " bytes of a 4-byte frame");
        writeFile(dir / "cut.wav", truncated(wholeBytes, 44 + 4 * 500 + cut));
        const std::vector<std::string> inputs = {dir / "cut.wav", whole, dir / "cut.wav"};
        joinKeepingFirst(dir / "kept.wav", inputs);
        commandOutput({kSox, "-D", inputs[0], inputs[1], inputs[2], dir / "by-sox.wav"});
        EXPECT_EQ(readFile(dir / "kept.wav"), readFile(dir / "by-sox.wav"));
        expectReadAs(dir / "kept.wav", stereo, 500 + 1000 + 500);
    }

    // Behind the fixed header, through the library.
    writeFile(dir / "odd.wav", riffFile({{"fmt ", fmtBody()}, {"data", samples(2001)}}));
    const std::vector<std::string> monoInputs = {dir / "odd.wav", soxInput("mono.wav", 700, "square 300")};
    ASSERT_TRUE(strandle(dir / "joined.wav", monoInputs)) << strandleError();
    commandOutput({kSox, "-D", monoInputs[0], monoInputs[1], dir / "by-sox.wav"});
    EXPECT_EQ(readFile(dir / "joined.wav"), readFile(dir / "by-sox.wav"));
    expectReadAsMono44k16(dir / "joined.wav", 1000 + 700);
}

TEST_F(Interop, KeptExtensibleFormatReadsAsTheInputs)
{
    // sox writes 24-bit and multichannel files with the extensible 40-byte fmt chunk.
    const StreamFormat format {48000, 4, 24, "pcm_s24le"};
    const std::vector<std::string> inputs
        = {soxInput("a.wav", 700, "sine 440", format), soxInput("b.wav", 300, "sine 220", format)};
    joinKeepingFirst(dir / "kept.wav", inputs);
    const Bytes kept = readFile(dir / "kept.wav");
    ASSERT_GE(kept.size(), 20u);
    EXPECT_EQ(kept[16], 40) << "the fmt chunk is not the extensible one";
    expectReadAs(dir / "kept.wav", format, 700 + 300);
}

} // namespace
