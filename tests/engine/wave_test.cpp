// The WAV reader, fed bytes from memory: the rules of the chunk walk (shared
// with the player), the fields it fills, and its reads of huge files.
#include "wave.h"

#include <cstring>
#include <map>

#include <gtest/gtest.h>

#include "support/byte_source.h"
#include "support/file_error.h"
#include "testsupport/wav_builder.h"
#include "testsupport/wave_structure_cases.h"

using namespace fixtures;

namespace {

// The defaults describe the canonical mono file, so a case names just what differs from it.
struct Expected {
    std::uint32_t fmtSize = 16;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    Bytes fmtExtra {};
    // 12 bytes of RIFF header, 8 of fmt chunk header, the fmt body padded to even, and 8 of data
    // chunk header. So 16 gives 44, 17 and 18 both give 46, and 40 gives 68.
    std::uint64_t dataOffset = 44;
    std::uint32_t dataSize = 0;
};

struct ReadCase {
    // Also becomes the end of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    std::string name;
    Bytes file;
    Expected expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of a dump of the
// file's bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Cut from the builder's own longer body, so the expectation follows whatever filling the builder
// uses.
Bytes extraBytes(std::size_t count)
{
    const Bytes body = fmtBody({}, 16 + count);
    return Bytes(body.begin() + 16, body.end());
}

// An even length, so no pad byte follows the samples, and a chunk placed behind them starts right
// after.
const Bytes kSamples = samples(100);

// Where the fmt fields and extension bytes come from, for each fmt size.
std::vector<ReadCase> readCases()
{
    const Format extensible {.tag = kExtensible, .bitsPerSample = 24, .subFormat = kFloat};
    // Kept in a variable because the case below needs it twice: as the chunk's body and, from byte
    // 16 on, as the expected extension bytes.
    const Bytes extensibleBody = fmtBody(extensible, 40);
    return {
        {"canonical", canonicalWav(kSamples), {.dataSize = 100}},
        {"fmt18", riffFile({{"fmt ", fmtBody({}, 18)}, {"data", kSamples}}),
            {.fmtSize = 18, .fmtExtra = extraBytes(2), .dataOffset = 46, .dataSize = 100}},
        // A 14-byte format body: the fields still come from the 16 bytes after
        // the chunk header, so bitsPerSample is "da" of the data chunk's id.
        {"fmt14", riffFile({{"fmt ", fmtBody({}, 14)}, {"data", kSamples}}),
            {.fmtSize = 14, .bitsPerSample = 'd' | 'a' << 8, .dataOffset = 42, .dataSize = 100}},
        {"fmt40_extensible", riffFile({{"fmt ", extensibleBody}, {"data", kSamples}}),
            {.fmtSize = 40,
                .bitsPerSample = 24,
                .fmtExtra = Bytes(extensibleBody.begin() + 16, extensibleBody.end()),
                .dataOffset = 68,
                .dataSize = 100}},
        {"fmt80_extra_cut_to_64", riffFile({{"fmt ", fmtBody({}, 80)}, {"data", kSamples}}),
            {.fmtSize = 80, .fmtExtra = extraBytes(64), .dataOffset = 108, .dataSize = 100}},
        {"odd_fmt_size_padded", riffFile({{"fmt ", fmtBody({}, 17)}, {"data", kSamples}}),
            {.fmtSize = 17, .fmtExtra = extraBytes(1), .dataOffset = 46, .dataSize = 100}},
        {"data_before_fmt", riffFile({{"data", kSamples}, {"fmt ", fmtBody({}, 18)}}),
            {.fmtSize = 18, .fmtExtra = extraBytes(2), .dataOffset = 20, .dataSize = 100}},
        {"sixty_bytes", canonicalWav(samples(16)), {.dataSize = 16}},
        {"empty_data", canonicalWav({}), {.dataSize = 0}},
        {"foreign_format_stored", canonicalWav(kSamples, {1, 2, 22050, 8}),
            {.channels = 2, .sampleRate = 22050, .bitsPerSample = 8, .dataSize = 100}},
        {"junk_beyond_first_read", riffFile({{"JUNK", Bytes(5000)}, {"fmt ", fmtBody()}, {"data", kSamples}}),
            {.dataOffset = 5052, .dataSize = 100}},
    };
}

class WaveReads : public testing::TestWithParam<ReadCase> { };

TEST_P(WaveReads, FillsFieldsAndLocatesSamples)
{
    const ReadCase& c = GetParam();
    const splicor::Wave wave(support::MemorySource("in.wav", c.file));
    const Expected& e = c.expected;
    // The ids are compared as C strings, so the reader must terminate each one after its 4
    // characters.
    EXPECT_STREQ(wave.riffId, "RIFF");
    EXPECT_STREQ(wave.waveId, "WAVE");
    EXPECT_STREQ(wave.fmtId, "fmt ");
    EXPECT_STREQ(wave.dataId, "data");
    EXPECT_EQ(wave.fmtSize, e.fmtSize);
    EXPECT_EQ(wave.channels, e.channels);
    EXPECT_EQ(wave.sampleRate, e.sampleRate);
    EXPECT_EQ(wave.bitsPerSample, e.bitsPerSample);
    // First the expected extension bytes, then the rest of the array, which must be zero: a short
    // extension may leave neither stray file bytes nor unset memory behind it.
    EXPECT_EQ(Bytes(wave.fmtExtra, wave.fmtExtra + e.fmtExtra.size()), e.fmtExtra);
    EXPECT_TRUE(std::all_of(wave.fmtExtra + e.fmtExtra.size(), std::end(wave.fmtExtra), [](auto b) { return b == 0; }));
    EXPECT_EQ(wave.dataOffset, e.dataOffset);
    EXPECT_EQ(wave.dataSize, e.dataSize);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WaveReads, testing::ValuesIn(readCases()), [](const auto& info) { return info.param.name; });

TEST(WaveFields, TakesEveryHeaderFieldFromItsBytes)
{
    // The RIFF size is untrue for this small file and has four different bytes, so it shows both
    // the byte order and that the field is stored as it stands. The other values differ from the
    // defaults: 6 channels of 32 bits make a block of 24 bytes and a byte rate of 48000 * 24.
    const Bytes file = riffFile({{"fmt ", fmtBody({3, 6, 48000, 32}, 18)}, {"data", samples(12)}}, "WAVE", 0x12345678);
    const splicor::Wave wave(support::MemorySource("in.wav", file));
    EXPECT_EQ(wave.riffSize, 0x12345678u);
    EXPECT_EQ(wave.formatTag, 3);
    EXPECT_EQ(wave.channels, 6);
    EXPECT_EQ(wave.sampleRate, 48000u);
    EXPECT_EQ(wave.byteRate, 48000u * 24);
    EXPECT_EQ(wave.blockAlign, 24);
    EXPECT_EQ(wave.bitsPerSample, 32);
}

// The rules of the chunk walk: the player's tests run the same files.
class WaveStructure : public testing::TestWithParam<StructureCase> { };

// An empty refusal means that the file must be taken. Both mismatches are reported: a file wrongly
// taken fails on the first check, and one wrongly refused fails in the handler, where the message
// is compared with the empty string.
TEST_P(WaveStructure, TakesOrRefusesAsTheWalkRules)
{
    const StructureCase& c = GetParam();
    try {
        const splicor::Wave wave(support::MemorySource("in.wav", c.file));
        EXPECT_EQ(c.refusal, "") << "taken";
        EXPECT_EQ(wave.dataOffset, c.dataOffset);
        EXPECT_EQ(wave.dataSize, c.dataSize);
        EXPECT_EQ(wave.fmtSize, c.formatSize);
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()), c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, WaveStructure, testing::ValuesIn(waveStructureCases()), [](const auto& info) { return info.param.name; });

// A source larger than 4 GiB that holds only a few written stretches, and
// counts how often it is read.
class PatchedSource final : public support::ByteSource {
public:
    // The patches are keyed by their offset in the source; what they do not cover reads as zero.
    PatchedSource(std::uint64_t size, std::map<std::uint64_t, Bytes> patches)
        : size_(size), patches_(std::move(patches))
    {
    }
    const std::string& name() const override { return name_; }
    std::uint64_t size() const override { return size_; }
    // Gives fewer bytes than asked for near the end, and 0 at or past it.
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> out) const override
    {
        ++reads;
        // The offset is compared before the subtraction, which would otherwise wrap around to a
        // huge unsigned count.
        const std::size_t count = offset >= size_ ? 0 : std::min<std::uint64_t>(out.size(), size_ - offset);
        std::fill_n(out.begin(), count, 0);
        for (const auto& [at, bytes] : patches_) {
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // Tested byte by byte, because a patch may start before the stretch being read or
                // run on past its end.
                if (at + i >= offset && at + i < offset + count)
                    out[at + i - offset] = bytes[i];
            }
        }
        return count;
    }
    // Mutable, since readAt is const in the interface yet has to count its calls.
    mutable int reads = 0;

private:
    std::string name_ = "big.wav";
    std::uint64_t size_;
    std::map<std::uint64_t, Bytes> patches_;
};

// Beyond what 32 bits hold: cut to 32 bits, this size would look like 1 GiB.
constexpr std::uint64_t kFiveGiB = 5ull << 30;

TEST(WaveSizes, DataSizeNeverExceedsDeclaredSizeInHugeFile)
{
    // The data chunk claims 0xFFFFFFFF bytes, and the source has still more behind the header (5
    // GiB less 44 bytes), so the declared size is the limit that must apply.
    const Bytes header = riffFile({{"fmt ", fmtBody()}, {"data", {}, 0xFFFFFFFF}});
    const splicor::Wave wave(PatchedSource(kFiveGiB, {{0, header}}));
    EXPECT_EQ(wave.dataSize, 0xFFFFFFFFu);
    EXPECT_EQ(wave.dataOffset, 44u);
}

TEST(WaveSizes, WalksChunksBeyondFourGiB)
{
    // fmt, a LIST of nearly 4 GiB, a second LIST that ends past 4 GiB, then data.
    const std::uint32_t big = 0xFFFFFF00;
    // The fmt chunk ends at 36 and the list's own header takes 8. This sum is made in 32 bits and
    // fits with little room: 4294967084, or 212 below 2^32, so a larger value of big could wrap.
    const std::uint64_t secondList = 36 + 8 + big;
    // Lands at 8589934132, so a walk that kept its position in 32 bits would miss the data chunk.
    // The lists have even sizes, so no pad bytes enter into it.
    const std::uint64_t data = secondList + 8 + big;
    // The source ends exactly with the 10 sample bytes, and just the chunk headers are really
    // stored.
    const PatchedSource source(data + 8 + 10,
        {
            {0, riffFile({{"fmt ", fmtBody()}, {"LIST", {}, big}})},
            {secondList, fixtures::chunkHeader("LIST", big)},
            {data, fixtures::chunkHeader("data", 10)},
        });
    const splicor::Wave wave(source);
    EXPECT_EQ(wave.dataOffset, data + 8);
    EXPECT_EQ(wave.dataSize, 10u);
}

// The forms the library refuses (the structure cases), taken by a reader
// that accepts them: a RIFX file's fields read big-endian, and an RF64 file's
// data of more than 4 GiB whole.
TEST(WaveForms, TakesRifxAndRf64WhenAccepted)
{
    const support::AcceptedForms both {.rf64 = true, .rifx = true};
    // Two channels reveal the byte order: read little-endian, the field would give 512.
    const Bytes rifx = riffFileAs("RIFX", {{"fmt ", fmtBody({.channels = 2, .bigEndian = true})}, {"data", kSamples}});
    const splicor::Wave fromRifx(support::MemorySource("in.wav", rifx), both);
    EXPECT_STREQ(fromRifx.riffId, "RIFX");
    EXPECT_EQ(fromRifx.channels, 2);
    EXPECT_EQ(fromRifx.blockAlign, 4);
    EXPECT_TRUE(fromRifx.format.bigEndian);
    EXPECT_EQ(fromRifx.dataSize, 100u);

    // 6 GiB does not fit the 32-bit size field; cut to 32 bits it would come out as 2 GiB.
    const std::uint64_t data = 6ull << 30;
    // The 32-bit sizes hold 0xFFFFFFFF, which sends the reader to the 64-bit ones in ds64. The
    // header is 12 + 36 + 24 + 8 = 80 bytes long, and the RIFF size leaves out the first 8, hence
    // 72 + data. The sample count is data / 2, for 2-byte mono frames.
    const Bytes header = riffFileAs("BW64",
        {{"ds64", ds64Body(72 + data, data, data / 2)}, {"fmt ", fmtBody()}, {"data", {}, 0xFFFFFFFF}}, 0xFFFFFFFF);
    const splicor::Wave big(PatchedSource(80 + data, {{0, header}}), both);
    EXPECT_STREQ(big.riffId, "BW64");
    EXPECT_EQ(big.riffSize, 72 + data);
    EXPECT_EQ(big.dataOffset, 80u);
    EXPECT_EQ(big.dataSize, data);
}

TEST(WaveReadCount, ReadsATypicalFileOnce)
{
    // The samples start at 12 + 24 + 308 + 8 = 352, so the 400 bytes patched in below hold all the
    // chunk headers.
    const Bytes file = riffFile({{"fmt ", fmtBody()}, {"LIST", Bytes(300)}, {"data", samples(1 << 20)}});
    // Named rather than passed as a temporary, so that its count can be read after the Wave is
    // built.
    const PatchedSource source(file.size(), {{0, Bytes(file.begin(), file.begin() + 400)}});
    const splicor::Wave wave(source);
    // A second read would mean that the reader went back to the source for a header its first read
    // could have covered.
    EXPECT_EQ(source.reads, 1);
}

} // namespace
