// The chunk walk of the WAV reader, fed bytes from memory.
#include "wav_fixtures.h"

#include "byte_source.h"
#include "support/file_error.h"
#include "wave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace fixtures;

namespace {

struct Expected {
    std::int32_t fmtSize = 16;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    Bytes fmtExtra{};
    std::uint64_t dataOffset = 44;
    std::uint32_t dataSize = 0;
};

struct ReadCase {
    std::string name;
    Bytes file;
    Expected expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

Bytes extraBytes(std::size_t count)
{
    const Bytes body = fmtBody({}, 16 + count);
    return Bytes(body.begin() + 16, body.end());
}

const Bytes kSamples = samples(100);

std::vector<ReadCase> readCases()
{
    const fixtures::Format foreign{1, 2, 22050, 8};
    return {
        {"canonical", canonicalWav(kSamples), {.dataSize = 100}},
        {"fmt18", riffFile({{"fmt ", fmtBody({}, 18)}, {"data", kSamples}}),
            {.fmtSize = 18, .fmtExtra = extraBytes(2), .dataOffset = 46, .dataSize = 100}},
        // A 14-byte format body: the fields still come from the 16 bytes after
        // the chunk header, so bitsPerSample is "da" of the data chunk's id.
        {"fmt14", riffFile({{"fmt ", fmtBody({}, 14)}, {"data", kSamples}}),
            {.fmtSize = 14, .bitsPerSample = 'd' | 'a' << 8, .dataOffset = 42, .dataSize = 100}},
        {"fmt40_extensible", riffFile({{"fmt ", fmtBody({0xFFFE, 1, 44100, 16}, 40)}, {"data", kSamples}}),
            {.fmtSize = 40, .fmtExtra = extraBytes(24), .dataOffset = 68, .dataSize = 100}},
        {"fmt80_extra_cut_to_64", riffFile({{"fmt ", fmtBody({}, 80)}, {"data", kSamples}}),
            {.fmtSize = 80, .fmtExtra = extraBytes(64), .dataOffset = 108, .dataSize = 100}},
        {"odd_fmt_size_padded", riffFile({{"fmt ", fmtBody({}, 17)}, {"data", kSamples}}),
            {.fmtSize = 17, .fmtExtra = extraBytes(1), .dataOffset = 46, .dataSize = 100}},
        {"list_between_fmt_and_data", riffFile({{"fmt ", fmtBody()}, {"LIST", Bytes(26, 'L')}, {"data", kSamples}}),
            {.dataOffset = 78, .dataSize = 100}},
        {"odd_chunks_before_and_after_fmt",
            riffFile({{"JUNK", Bytes(7, 'J')}, {"fmt ", fmtBody()}, {"fact", Bytes(4, 'F')},
                {"bext", Bytes(3, 'B')}, {"data", kSamples}}),
            {.dataOffset = 12 + 16 + 24 + 12 + 12 + 8, .dataSize = 100}},
        {"unreadable_chunk_id_skipped", riffFile({{std::string("ab\0c", 4), Bytes(2)}, {"fmt ", fmtBody()}, {"data", kSamples}}),
            {.dataOffset = 54, .dataSize = 100}},
        {"sixty_bytes", canonicalWav(samples(16)), {.dataSize = 16}},
        {"empty_data", canonicalWav({}), {.dataSize = 0}},
        {"streaming_size_clamped", riffFile({{"fmt ", fmtBody()}, {"data", kSamples, 0xFFFFFFFF}}, "WAVE", 0xFFFFFFFF),
            {.dataSize = 100}},
        {"declared_size_beyond_end_clamped", riffFile({{"fmt ", fmtBody()}, {"data", kSamples, 5000}}), {.dataSize = 100}},
        {"chunks_after_data_ignored",
            riffFile({{"fmt ", fmtBody()}, {"data", kSamples, 60}, {"data", {}, 0xFFFFFF}}),
            {.dataSize = 60}},
        {"wrong_riff_size_ignored", riffFile({{"fmt ", fmtBody()}, {"data", kSamples}}, "WAVE", 3), {.dataSize = 100}},
        {"foreign_format_stored", canonicalWav(kSamples, foreign),
            {.channels = 2, .sampleRate = 22050, .bitsPerSample = 8, .dataSize = 100}},
        {"second_fmt_skipped", riffFile({{"fmt ", fmtBody()}, {"fmt ", fmtBody(foreign, 18)}, {"data", kSamples}}),
            {.dataOffset = 70, .dataSize = 100}},
        {"junk_beyond_first_read", riffFile({{"JUNK", Bytes(5000)}, {"fmt ", fmtBody()}, {"data", kSamples}}),
            {.dataOffset = 5052, .dataSize = 100}},
    };
}

class WaveReads : public testing::TestWithParam<ReadCase> {};

TEST_P(WaveReads, FillsFieldsAndLocatesSamples)
{
    const ReadCase& c = GetParam();
    const splicor::Wave wave(splicor::MemorySource("in.wav", c.file));
    const Expected& e = c.expected;
    EXPECT_STREQ(wave.riffId, "RIFF");
    EXPECT_STREQ(wave.waveId, "WAVE");
    EXPECT_STREQ(wave.fmtId, "fmt ");
    EXPECT_STREQ(wave.dataId, "data");
    EXPECT_EQ(wave.fmtSize, e.fmtSize);
    EXPECT_EQ(wave.channels, e.channels);
    EXPECT_EQ(wave.sampleRate, e.sampleRate);
    EXPECT_EQ(wave.bitsPerSample, e.bitsPerSample);
    EXPECT_EQ(Bytes(wave.fmtExtra, wave.fmtExtra + e.fmtExtra.size()), e.fmtExtra);
    EXPECT_TRUE(std::all_of(wave.fmtExtra + e.fmtExtra.size(), std::end(wave.fmtExtra), [](auto b) { return b == 0; }));
    EXPECT_EQ(wave.dataOffset, e.dataOffset);
    EXPECT_EQ(wave.dataSize, e.dataSize);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WaveReads, testing::ValuesIn(readCases()),
    [](const auto& info) { return info.param.name; });

TEST(WaveFields, TakesEveryHeaderFieldFromItsBytes)
{
    const Bytes file = riffFile({{"fmt ", fmtBody({3, 6, 48000, 32}, 18)}, {"data", samples(12)}}, "WAVE", 0x12345678);
    const splicor::Wave wave(splicor::MemorySource("in.wav", file));
    EXPECT_EQ(wave.riffSize, 0x12345678u);
    EXPECT_EQ(wave.formatTag, 3);
    EXPECT_EQ(wave.channels, 6);
    EXPECT_EQ(wave.sampleRate, 48000u);
    EXPECT_EQ(wave.byteRate, 48000u * 24);
    EXPECT_EQ(wave.blockAlign, 24);
    EXPECT_EQ(wave.bitsPerSample, 32);
}

struct RejectCase {
    std::string name;
    Bytes file;
    std::string message;
};

void PrintTo(const RejectCase& c, std::ostream* out) { *out << c.name; }

std::vector<RejectCase> rejectCases()
{
    Bytes notRiff = canonicalWav(kSamples);
    notRiff[3] = 'X';
    return {
        {"empty", {}, "in.wav: not a WAV file (no RIFF header)"},
        {"not_riff", notRiff, "in.wav: not a WAV file (no RIFF header)"},
        {"riff_id_only", {'R', 'I', 'F', 'F'}, "in.wav: not a WAV file (no WAVE form type)"},
        {"not_wave", riffFile({{"fmt ", fmtBody()}}, "AVI "), "in.wav: not a WAV file (no WAVE form type)"},
        {"header_only", riffFile({}), "in.wav: no \"fmt \" or \"data\" chunk"},
        {"no_fmt", riffFile({{"LIST", Bytes(4)}, {"data", kSamples}}), "in.wav: no \"fmt \" chunk before the \"data\" chunk"},
        {"data_before_fmt", riffFile({{"data", kSamples}, {"fmt ", fmtBody()}}),
            "in.wav: no \"fmt \" chunk before the \"data\" chunk"},
        {"no_data", riffFile({{"fmt ", fmtBody()}, {"LIST", Bytes(4)}}), "in.wav: no \"data\" chunk"},
        {"cut_inside_chunk_header", concat({riffFile({{"fmt ", fmtBody()}}), {'d', 'a', 't'}}),
            "in.wav: no \"data\" chunk"},
        {"list_past_end", riffFile({{"fmt ", fmtBody()}, {"LIST", Bytes(8), 9}}),
            "in.wav: malformed WAV file (chunk \"LIST\" runs past the end of the file)"},
        {"fmt_past_end", riffFile({{"fmt ", fmtBody(), 0xFFFFFFF0}}),
            "in.wav: malformed WAV file (chunk \"fmt \" runs past the end of the file)"},
        {"unprintable_id_past_end", riffFile({{std::string("\x01xy\0", 4), Bytes(2), 80}}),
            "in.wav: malformed WAV file (chunk \"?xy?\" runs past the end of the file)"},
    };
}

class WaveRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(WaveRejects, NamesTheFileAndTheReason)
{
    const RejectCase& c = GetParam();
    try {
        splicor::Wave wave(splicor::MemorySource("in.wav", c.file));
        FAIL() << "accepted";
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, WaveRejects, testing::ValuesIn(rejectCases()),
    [](const auto& info) { return info.param.name; });

// A source larger than 4 GiB that holds only a few written stretches, and
// counts how often it is read.
class PatchedSource final : public splicor::ByteSource {
public:
    PatchedSource(std::uint64_t size, std::map<std::uint64_t, Bytes> patches) : size_(size), patches_(std::move(patches)) {}
    const std::string& name() const override { return name_; }
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> out) const override
    {
        ++reads;
        const std::size_t count = offset >= size_ ? 0 : std::min<std::uint64_t>(out.size(), size_ - offset);
        std::fill_n(out.begin(), count, 0);
        for (const auto& [at, bytes] : patches_) {
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (at + i >= offset && at + i < offset + count)
                    out[at + i - offset] = bytes[i];
            }
        }
        return count;
    }
    mutable int reads = 0;

private:
    std::string name_ = "big.wav";
    std::uint64_t size_;
    std::map<std::uint64_t, Bytes> patches_;
};

constexpr std::uint64_t kFiveGiB = 5ull << 30;

TEST(WaveSizes, DataSizeNeverExceedsDeclaredSizeInHugeFile)
{
    const Bytes header = riffFile({{"fmt ", fmtBody()}, {"data", {}, 0xFFFFFFFF}});
    const splicor::Wave wave(PatchedSource(kFiveGiB, {{0, header}}));
    EXPECT_EQ(wave.dataSize, 0xFFFFFFFFu);
    EXPECT_EQ(wave.dataOffset, 44u);
}

TEST(WaveSizes, WalksChunksBeyondFourGiB)
{
    // fmt, a LIST of nearly 4 GiB, a second LIST that ends past 4 GiB, then data.
    const std::uint32_t big = 0xFFFFFF00;
    const std::uint64_t secondList = 36 + 8 + big;
    const std::uint64_t data = secondList + 8 + big;
    const PatchedSource source(data + 8 + 10, {
        {0, riffFile({{"fmt ", fmtBody()}, {"LIST", {}, big}})},
        {secondList, fixtures::chunkHeader("LIST", big)},
        {data, fixtures::chunkHeader("data", 10)},
    });
    const splicor::Wave wave(source);
    EXPECT_EQ(wave.dataOffset, data + 8);
    EXPECT_EQ(wave.dataSize, 10u);
}

TEST(WaveReadCount, ReadsATypicalFileOnce)
{
    const Bytes file = riffFile({{"fmt ", fmtBody()}, {"LIST", Bytes(300)}, {"data", samples(1 << 20)}});
    const PatchedSource source(file.size(), {{0, Bytes(file.begin(), file.begin() + 400)}});
    const splicor::Wave wave(source);
    EXPECT_EQ(source.reads, 1);
}

} // namespace
