// The chunk walk of the big-endian RIFX form and the 64-bit RF64/BW64 form:
// where it finds the chunks, the sizes a "ds64" chunk gives, the format read
// in the file's byte order, the damaged "ds64" cases it refuses, and the
// refusals of a reader that does not take a form.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/riff_chunks.h"
#include "support/wav_format.h"
#include "testsupport/wav_builder.h"

using namespace fixtures;

namespace {

// 50 frames of 16-bit mono, but 16 frames of 24-bit stereo and 4 bytes over; the walk is expected
// to report all 100 either way.
const Bytes kSamples = samples(100);
const Format kBigStereo24 {.channels = 2, .sampleRate = 48000, .bitsPerSample = 24, .bigEndian = true};

// A file and what the walk should report of it. BW64 files share the form Rf64, so riffId is what
// tells the two apart.
struct FormCase {
    std::string name;
    Bytes file;
    support::RiffForm form;
    std::string riffId;
    // The size as the file states it, in its header or its "ds64" chunk, not as measured: a RIFX
    // header that says 7 is expected to give 7.
    std::uint64_t riffSize;
    std::uint64_t dataOffset;
    // The stated size, cut to the bytes the file really has.
    std::uint64_t dataSize;
    std::string words; // describeInFull of the format read
};

// GoogleTest finds this by the argument's type and prints the name for a failed case, where it
// would otherwise dump the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << c.name;
}

// A 64-bit file with "ds64" first. Both size fields default to 0xFFFFFFFF, the mark that the real
// size is in the "ds64" chunk; passing a smaller value makes that field count instead.
Bytes rf64(const std::string& id, const Bytes& ds64, std::uint32_t dataSizeField = 0xFFFFFFFF,
    std::uint32_t riffSizeField = 0xFFFFFFFF)
{
    return riffFileAs(id, {{"ds64", ds64}, {"fmt ", fmtBody()}, {"data", kSamples, dataSizeField}}, riffSizeField);
}

std::vector<FormCase> formCases()
{
    using support::RiffForm;
    // Sets no rate, so the words expect the builder's 44100 Hz. The 24 valid bits sit in 32-bit
    // samples, and the two widths are worded separately.
    const Format bigExtensible {.tag = kExtensible,
        .channels = 2,
        .bitsPerSample = 32,
        .subFormat = kFloat,
        .validBits = 24,
        .channelMask = 0x3,
        .bigEndian = true};
    // The "ds64" chunk takes 8 + 28 = 36 bytes here, which puts the samples at 80. A body of 40
    // bytes moves them to 92, one of 20 bytes to 72.
    const std::uint64_t rf64Data = 12 + 36 + 24 + 8; // after the ds64 and fmt chunks
    // The last case gives "ds64" only 20 bytes, too few for its sizes, and is still taken: both
    // header fields hold real sizes, 60 and 1234, so the 9s in it are not used. The same short
    // body is refused in damagedDs64Cases, where the fields are 0xFFFFFFFF. A stated 5,000,000,000
    // data bytes comes back as the 100 present.
    return {
        {"RifxCanonical", riffFileAs("RIFX", {{"fmt ", fmtBody(kBigStereo24)}, {"data", kSamples}}), RiffForm::Rifx,
            "RIFX", 4 + 24 + 108, 44, 100, "48000 Hz stereo 24-bit PCM, big-endian"},
        // Big-endian sizes steer the walk past odd chunks and their pad bytes.
        {"RifxOddChunksDataFirst",
            riffFileAs("RIFX", {{"JUNK", Bytes(3)}, {"data", kSamples}, {"fmt ", fmtBody(kBigStereo24, 18)}}, 7),
            RiffForm::Rifx, "RIFX", 7, 12 + 12 + 8, 100, "48000 Hz stereo 24-bit PCM, big-endian"},
        {"RifxExtensible", riffFileAs("RIFX", {{"fmt ", fmtBody(bigExtensible, 40)}, {"data", kSamples}}),
            RiffForm::Rifx, "RIFX", 4 + 48 + 108, 68, 100,
            "44100 Hz stereo 32-bit float, big-endian, 24 valid bits, channel mask 0x3"},
        {"Rf64SizesFromDs64", rf64("RF64", ds64Body(0x1'0000'0000, 100, 50)), RiffForm::Rf64, "RF64", 0x1'0000'0000,
            rf64Data, 100, "44100 Hz mono 16-bit PCM"},
        {"Bw64SizesFromDs64", rf64("BW64", ds64Body(180, 100, 50)), RiffForm::Rf64, "BW64", 180, rf64Data, 100,
            "44100 Hz mono 16-bit PCM"},
        {"Rf64DataSizeCutAtEndOfFile", rf64("RF64", ds64Body(1, 5'000'000'000, 0)), RiffForm::Rf64, "RF64", 1, rf64Data,
            100, "44100 Hz mono 16-bit PCM"},
        // A ds64 chunk longer than its fixed part: the table is skipped with it.
        {"Rf64Ds64WithTable", rf64("RF64", ds64Body(2, 60, 30, 40)), RiffForm::Rf64, "RF64", 2, rf64Data + 12, 60,
            "44100 Hz mono 16-bit PCM"},
        // Sizes that fit their 32-bit fields need no ds64 chunk.
        {"Rf64WithoutDs64", riffFileAs("RF64", {{"fmt ", fmtBody()}, {"data", kSamples}}), RiffForm::Rf64, "RF64",
            4 + 24 + 108, 44, 100, "44100 Hz mono 16-bit PCM"},
        {"Rf64Ds64IgnoredWhereSizesFit", rf64("RF64", ds64Body(9, 9, 9, 20), 60, 1234), RiffForm::Rf64, "RF64", 1234,
            rf64Data - 8, 60, "44100 Hz mono 16-bit PCM"},
    };
}

class RiffForms : public testing::TestWithParam<FormCase> { };

// Calls the walk without a choice of forms, which takes all of them; CheckForm below covers the
// narrower choices.
TEST_P(RiffForms, WalksChunksWithTheirFormsSizes)
{
    const FormCase& c = GetParam();
    const support::WaveChunks chunks = support::findWaveChunks(support::MemorySource("in.wav", c.file));
    EXPECT_EQ(chunks.form, c.form);
    EXPECT_EQ(std::string(chunks.riffId), c.riffId);
    EXPECT_EQ(chunks.riffSize, c.riffSize);
    EXPECT_EQ(chunks.data.offset, c.dataOffset);
    EXPECT_EQ(chunks.data.size, c.dataSize);
    const support::WavFormat format = support::wavFormatOf(chunks);
    // Only RIFX is big-endian: RF64 and BW64 widen the sizes but keep the little-endian order.
    EXPECT_EQ(format.bigEndian, c.form == support::RiffForm::Rifx);
    EXPECT_EQ(support::describeInFull(format), c.words);
}

// The case name becomes part of the test's name, so names must be unique within the table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, RiffForms, testing::ValuesIn(formCases()), [](const auto& info) { return info.param.name; });

// The same numbers stored in both byte orders must read back equal, yet sameFormat has to tell the
// formats apart, since the sample bytes themselves are ordered differently. A plain TEST can share
// the suite's name because the table's tests run as "Files/RiffForms".
TEST(RiffForms, BigEndianFormatDiffersFromTheSameLittleEndianOne)
{
    Format little = kBigStereo24;
    little.bigEndian = false;
    const auto formatOf = [](const Bytes& file) {
        return support::wavFormatOf(support::findWaveChunks(support::MemorySource("in.wav", file)));
    };
    const support::WavFormat big = formatOf(riffFileAs("RIFX", {{"fmt ", fmtBody(kBigStereo24)}, {"data", {}}}));
    const support::WavFormat same = formatOf(riffFile({{"fmt ", fmtBody(little)}, {"data", {}}}));
    EXPECT_EQ(big.fields.sampleRate, same.fields.sampleRate);
    EXPECT_EQ(big.fields.byteRate, same.fields.byteRate);
    EXPECT_FALSE(support::sameFormat(big, same));
    EXPECT_TRUE(support::sameFormat(big, big));
}

struct Refusal {
    std::string name;
    Bytes file;
    std::string message;
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<Refusal> damagedDs64Cases()
{
    const Chunk fmt {"fmt ", fmtBody()};
    // Its size field sends the walk to "ds64" for the data size, so a missing, late or short
    // "ds64" cannot go unnoticed.
    const Chunk streamedData {"data", kSamples, 0xFFFFFFFF};
    // "ds64" counts only as the first chunk: placed after "fmt " it is reported as lacking, just
    // as if it were absent. Unlike data, a "ds64" that runs past the end is refused, not cut. The
    // string in Rf64NotWave is split because the A of "AVI " is a hex digit and would be read as
    // part of the escape before it.
    return {
        {"NoDs64", riffFileAs("RF64", {fmt, streamedData}, 0xFFFFFFFF),
            "in.wav: malformed 64-bit WAV file (RF64: its data size is in a \"ds64\" chunk it lacks)"},
        {"Ds64NotFirst", riffFileAs("BW64", {fmt, {"ds64", ds64Body(1, 100, 50)}, streamedData}),
            "in.wav: malformed 64-bit WAV file (BW64: its data size is in a \"ds64\" chunk it lacks)"},
        {"ShortDs64", rf64("RF64", ds64Body(1, 100, 50, 20)),
            "in.wav: malformed 64-bit WAV file (RF64: its \"ds64\" chunk of 20 bytes is too short for the sizes)"},
        {"Ds64PastEnd", riffFileAs("RF64", {{"ds64", ds64Body(1, 100, 50), 4000}, fmt, streamedData}),
            "in.wav: malformed WAV file (chunk \"ds64\" runs past the end of the file)"},
        {"Rf64NotWave",
            bytesOf("RF64\xff\xff\xff\xff"
                    "AVI "),
            "in.wav: not a WAV file (no RIFF header)"},
    };
}

class DamagedDs64 : public testing::TestWithParam<Refusal> { };

TEST_P(DamagedDs64, IsRefusedNamingTheFile)
{
    const Refusal& c = GetParam();
    try {
        (void)support::findWaveChunks(support::MemorySource("in.wav", c.file));
        // Reached only when the walk did not throw; without it a damaged file that was accepted
        // would pass the test.
        ADD_FAILURE() << "taken";
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDs64, testing::ValuesIn(damagedDs64Cases()), [](const auto& info) { return info.param.name; });

// Each form against each reader's choice: the walk refuses what is not
// accepted with checkForm's words, and takes what is.
TEST(CheckForm, RefusesEachFormNotAccepted)
{
    const Bytes rifx = riffFileAs("RIFX", {{"fmt ", fmtBody(kBigStereo24)}, {"data", kSamples}});
    const Bytes bw64 = rf64("BW64", ds64Body(1, 100, 50));
    const std::string rifxWords = "in.wav: a big-endian WAV file (RIFX), not supported here";
    const std::string bw64Words = "in.wav: a 64-bit WAV file (BW64), not supported here";
    const Bytes riff = canonicalWav(kSamples);
    // An empty choice takes plain RIFF alone, and each flag adds its own form only: allowing RF64
    // does not let RIFX through. An empty refusal means the file is taken.
    const struct {
        const Bytes& file;
        support::AcceptedForms accepted;
        std::string refusal;
    } cases[] = {
        {rifx, {}, rifxWords},
        {rifx, {.rf64 = true}, rifxWords},
        {rifx, {.rifx = true}, ""},
        {bw64, {}, bw64Words},
        {bw64, {.rifx = true}, bw64Words},
        {bw64, {.rf64 = true}, ""},
        {riff, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.empty() ? "taken" : c.refusal);
        const support::MemorySource source("in.wav", c.file);
        const support::WaveChunks chunks = support::findWaveChunks(source);
        // A reader can refuse during the walk, by passing its choice, or afterwards, by giving the
        // finished chunks to checkForm. Both ways must give the same words.
        for (const bool early : {false, true}) {
            try {
                if (early)
                    (void)support::findWaveChunks(source, c.accepted);
                else
                    support::checkForm(chunks, "in.wav", c.accepted);
                // Runs only when nothing was thrown, so it fails if a refusal was expected.
                EXPECT_EQ(c.refusal, "");
            } catch (const support::FileError& error) {
                EXPECT_EQ(std::string(error.what()), c.refusal);
            }
        }
    }
}

} // namespace
