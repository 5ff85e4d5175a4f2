// Sample chains as the engine lays them out: markers read back by the tests'
// own parser, slots at whole multiples of their length with digital silence
// between, fades that ramp only the ends, and the manifest's numbers.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chain/chain_join.h"
#include "chain/manifest.h"
#include "support/file_error.h"
#include "testsupport/file_bytes.h"
#include "testsupport/marker_parser.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"
#include "testsupport/wav_builder.h"

namespace {

using fixtures::Bytes;

class Chain : public testing::Test {
protected:
    // Writes `name` holding `frames` frames of `format`, every byte `fill`.
    std::string input(const std::string& name, std::size_t frames, unsigned char fill, fixtures::Format format = {})
    {
        const std::size_t block = format.channels * (format.bitsPerSample / 8u);
        fixtures::writeFile(dir / name, fixtures::canonicalWav(Bytes(frames * block, fill), format));
        paths.push_back(dir / name);
        return paths.back();
    }

    // Plans and writes the chain of every input made so far to out.wav.
    splicor::PlannedChain join(const splicor::ChainRequest& request)
    {
        std::vector<const char*> list;
        for (const std::string& path : paths)
            list.push_back(path.c_str());
        plan = splicor::planJoin(list);
        splicor::PlannedChain planned = splicor::planChainJoin(plan, request, dir / "out.wav");
        splicor::writeChainJoin(plan, planned, dir / "out.wav", support::OutputFile::Descriptors::Reopened);
        return planned;
    }

    Bytes output() const { return fixtures::readFile(dir / "out.wav"); }

    // The bytes of the data chunk of the canonical-layout output.
    Bytes samples() const
    {
        const Bytes file = output();
        std::uint32_t size;
        std::memcpy(&size, file.data() + 40, 4);
        return Bytes(file.begin() + 44, file.begin() + 44 + size);
    }

    fixtures::TempDir dir;
    std::vector<std::string> paths;
    splicor::JoinPlan plan;
};

TEST_F(Chain, MarkersStandAtEachInputAndSkipTheSilence)
{
    input("kick.wav", 3, 1);
    input("mute.wav", 2, 0);
    input("snare drum.wav", 5, 2);
    splicor::ChainRequest request;
    request.chain.markers = true;
    request.chain.silence = {false, true, false};
    join(request);

    const fixtures::ParsedMarkers markers = fixtures::parseMarkers(output());
    EXPECT_EQ(markers.problems, std::vector<std::string> {});
    EXPECT_EQ(markers.chunkIds, (std::vector<std::string> {"fmt ", "data", "cue ", "LIST"}));
    ASSERT_EQ(markers.cues.size(), 2u);
    EXPECT_EQ(markers.cues[0].position, 0u);
    EXPECT_EQ(markers.cues[1].position, 5u); // after kick's 3 frames and the silence's 2
    EXPECT_EQ(markers.cues[1].sampleOffset, 5u);
    EXPECT_EQ(markers.cues[1].chunk, "data");
    ASSERT_EQ(markers.labels.size(), 2u);
    EXPECT_EQ(markers.labels[0].text, "kick");
    EXPECT_EQ(markers.labels[1].text, "snare drum");
    ASSERT_EQ(markers.texts.size(), 2u);
    EXPECT_EQ(markers.texts[0].sampleLength, 3u);
    EXPECT_EQ(markers.texts[1].sampleLength, 5u);
    EXPECT_EQ(markers.texts[1].purpose, "rgn ");
    EXPECT_EQ(samples(), (Bytes {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

// Labels are the file names' bytes without folder and extension: UTF-8 as it
// stands, of odd and even lengths, and none at all for a name that is all
// extension. The converted input's marker counts its frames at the output's rate.
TEST_F(Chain, LabelsAndConvertedLengthsReadBack)
{
#ifdef _WIN32
    const std::string utf8 = "cafe"; // the tests' own file names pass through the ANSI code page there
#else
    const std::string utf8 = "caf\xC3\xA9";
#endif
    input(utf8 + ".wav", 4, 1);
    input("ab.wav", 100, 2, {.sampleRate = 16000});
    input(".wav", 1, 3);
    splicor::ChainRequest request;
    request.conversion.emplace();
    request.chain.markers = true;
    join(request);
    const fixtures::ParsedMarkers markers = fixtures::parseMarkers(output());
    EXPECT_EQ(markers.problems, std::vector<std::string> {});
    ASSERT_EQ(markers.labels.size(), 3u);
    EXPECT_EQ(markers.labels[0].text, utf8);
    EXPECT_EQ(markers.labels[1].text, "ab");
    EXPECT_EQ(markers.labels[2].text, "");
    ASSERT_EQ(markers.cues.size(), 3u);
    EXPECT_EQ(markers.cues[2].position, 4u + 276u); // round(100 × 44100 / 16000)
    EXPECT_EQ(markers.texts[1].sampleLength, 276u);
}

// An odd data chunk (8-bit mono, odd frames) gets its pad byte before the
// marker chunks, counted in the RIFF size.
TEST_F(Chain, MarkersAfterAnOddDataChunkFollowItsPadByte)
{
    const fixtures::Format eightBit {.bitsPerSample = 8};
    input("a.wav", 3, 0x90, eightBit);
    splicor::ChainRequest request;
    request.header = splicor::HeaderChoice::First;
    request.chain.markers = true;
    join(request);
    const fixtures::ParsedMarkers markers = fixtures::parseMarkers(output());
    EXPECT_EQ(markers.problems, std::vector<std::string> {});
    EXPECT_EQ(markers.cues.size(), 1u);
}

TEST_F(Chain, SlotsStartAtWholeMultiplesWithSilenceBetween)
{
    const fixtures::Format eightBit {.bitsPerSample = 8};
    input("a.wav", 2, 1, eightBit);
    input("b.wav", 4, 2, eightBit);
    input("c.wav", 1, 3, eightBit);
    struct Case {
        const char* name;
        splicor::SlotRule rule;
        Bytes samples;
    } cases[] = {
        {"the longest input", {}, {1, 1, 0x80, 0x80, 2, 2, 2, 2, 3, 0x80, 0x80, 0x80}},
        {"empty slots up to a count", {.count = 4},
            {1, 1, 0x80, 0x80, 2, 2, 2, 2, 3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {"a length in frames", {.frames = 5}, {1, 1, 0x80, 0x80, 0x80, 2, 2, 2, 2, 0x80, 3, 0x80, 0x80, 0x80, 0x80}},
        {"a length in seconds", {.seconds = 5 / 44100.0},
            {1, 1, 0x80, 0x80, 0x80, 2, 2, 2, 2, 0x80, 3, 0x80, 0x80, 0x80, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splicor::ChainRequest request;
        request.header = splicor::HeaderChoice::First;
        request.chain.slots = c.rule;
        request.chain.markers = true;
        const splicor::PlannedChain planned = join(request);
        EXPECT_EQ(samples(), c.samples);
        const fixtures::ParsedMarkers markers = fixtures::parseMarkers(output());
        ASSERT_EQ(markers.cues.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(markers.cues[k].position, k * planned.layout.slotFrames);
            EXPECT_EQ(markers.texts[k].sampleLength, (Bytes {2, 4, 1})[k]); // each input's own length
        }
    }
}

TEST_F(Chain, SlotsRefuseWhatDoesNotFitNamingIt)
{
    input("a.wav", 2, 1);
    const std::string longer = input("long.wav", 6, 2);
    input("c.wav", 1, 3);
    fixtures::writeFile(dir / "out.wav", {'o', 'l', 'd'});
    const struct {
        splicor::SlotRule rule;
        std::string message;
    } cases[] = {
        {{.frames = 4}, longer + ": its 6 frames do not fit a slot of 4 frames"},
        {{.count = 2}, dir / "out.wav: 3 inputs do not fit in 2 slots"},
    };
    for (const auto& c : cases) {
        splicor::ChainRequest request;
        request.chain.slots = c.rule;
        try {
            join(request);
            ADD_FAILURE() << "joined: " << c.message;
        } catch (const support::FileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(output(), (Bytes {'o', 'l', 'd'}));
    }
}

// 1 ms at 8 kHz is 8 frames each way: the first frame silent, the last
// silent, each ramp linear, the middle as it was.
TEST_F(Chain, FadesRampOnlyTheEnds)
{
    fixtures::Format format {.sampleRate = 8000};
    std::vector<unsigned char> constant;
    for (int i = 0; i < 40; ++i) {
        constant.push_back(0x40); // 8000 = 0x1F40, little-endian
        constant.push_back(0x1F);
    }
    fixtures::writeFile(dir / "tone.wav", fixtures::canonicalWav(constant, format));
    paths.push_back(dir / "tone.wav");
    splicor::ChainRequest request;
    request.header = splicor::HeaderChoice::First;
    request.conversion.emplace();
    request.conversion->fadeMs = 1;
    request.conversion->convertsOtherFormats = false;
    join(request);
    const Bytes out = samples();
    ASSERT_EQ(out.size(), 80u);
    for (int f = 0; f < 40; ++f) {
        const auto value = static_cast<std::int16_t>(out[2 * f] | out[2 * f + 1] << 8);
        const int expected = f < 8 ? 1000 * f : f >= 32 ? 1000 * (39 - f) : 8000;
        EXPECT_EQ(value, expected) << "frame " << f;
    }
}

TEST_F(Chain, ManifestListsEachInputWhereTheMarkersPutIt)
{
    SKIP_ON_WINDOWS("a file name there cannot hold a quote");
    input("kick.wav", 441, 1);
    input("mute.wav", 100, 0);
    input("a,\"b\".wav", 882, 2);
    splicor::ChainRequest request;
    request.chain.markers = true;
    request.chain.silence = {false, true, false};
    const splicor::PlannedChain planned = join(request);
    EXPECT_EQ(splicor::manifestText(plan, planned.layout, splicor::ManifestKind::Json),
        "{\"format\": {\"rate\": 44100, \"channels\": 1, \"bits\": 16, \"encoding\": \"PCM\"},\n \"inputs\": [\n"
        "  {\"path\": \""
            + paths[0]
            + "\", \"label\": \"kick\", \"start_frame\": 0, \"frames\": 441, \"start_seconds\": 0, "
              "\"seconds\": 0.01},\n  {\"path\": \""
            + dir.path().string()
            + "/a,\\\"b\\\".wav\", \"label\": \"a,\\\"b\\\"\", \"start_frame\": 541, \"frames\": 882, "
              "\"start_seconds\": "
              "0.012267573696145125, \"seconds\": 0.02}\n ]}\n");
    EXPECT_EQ(splicor::manifestText(plan, planned.layout, splicor::ManifestKind::Csv),
        "path,label,start_frame,frames,start_seconds,seconds\n" + paths[0] + ",kick,0,441,0,0.01\n\""
            + dir.path().string() + "/a,\"\"b\"\".wav\",\"a,\"\"b\"\"\",541,882,0.012267573696145125,0.02\n");
    EXPECT_EQ(splicor::manifestKindFor("chain.CSV"), splicor::ManifestKind::Csv);
    EXPECT_EQ(splicor::manifestKindFor("chain.json"), splicor::ManifestKind::Json);
}

} // namespace
