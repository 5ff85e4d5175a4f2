// The formats a converted join writes and the headers that state them: a
// table of formats, each read back by the chunk walk and by sox and ffprobe;
// the sizes makeFormat refuses; and the RF64 header past 4 GiB, byte for byte
// and on a sparse file of more than 4 GiB read by the walk and ffprobe.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/byte_source.h"
#include "support/file_system.h"
#include "support/regular_file.h"
#include "support/riff_chunks.h"
#include "support/wav_format.h"
#include "support/wav_header.h"
#include "testsupport/child_process.h"
#include "testsupport/file_bytes.h"
#include "testsupport/platform_skip.h"
#include "testsupport/temp_dir.h"
#include "testsupport/wav_builder.h"

using namespace fixtures;

namespace {

// A program's standard output; fails the test when it does not succeed.
std::string toolOutput(const TempDir& dir, const std::vector<std::string>& words)
{
    const int status = runProgram(words, dir / "tool.out", dir / "tool.err");
    EXPECT_EQ(status, 0) << words[0] << ": " << readText(dir / "tool.err");
    return readText(dir / "tool.out");
}

std::string soxiReads(const TempDir& dir, const std::string& path)
{
    std::string text;
    for (const char* field : {"-r", "-c", "-b", "-e"})
        text += toolOutput(dir, {"/usr/bin/soxi", field, path});
    return text;
}

std::string ffprobeReads(const TempDir& dir, const std::string& path, const std::string& entries)
{
    return toolOutput(dir, {"/usr/bin/ffprobe", "-v", "error", "-show_entries", entries, "-of", "default=nw=1", path});
}

struct MadeFormat {
    std::string name;
    std::uint16_t encoding, channels;
    std::uint32_t rate;
    std::uint16_t bits;
    // What makeFormat lays out.
    std::uint32_t fmtSize;
    std::uint16_t tag, blockAlign;
    std::uint32_t channelMask;
    // What other readers make of it: soxi -r, -c, -b, -e; ffprobe's codec.
    std::string soxEncoding, codec;
};

void PrintTo(const MadeFormat& c, std::ostream* out)
{
    *out << c.name;
}

using support::kFormatAlaw, support::kFormatExtensible, support::kFormatFloat, support::kFormatMulaw,
    support::kFormatPcm;

std::vector<MadeFormat> madeFormats()
{
    return {
        {"Pcm16Mono", kFormatPcm, 1, 44100, 16, 16, kFormatPcm, 2, 0, "Signed Integer PCM", "pcm_s16le"},
        {"Pcm8Stereo", kFormatPcm, 2, 22050, 8, 16, kFormatPcm, 2, 0, "Unsigned Integer PCM", "pcm_u8"},
        {"Pcm24Stereo", kFormatPcm, 2, 48000, 24, 40, kFormatExtensible, 6, 0x3, "Signed Integer PCM", "pcm_s24le"},
        {"Pcm32Mono", kFormatPcm, 1, 96000, 32, 40, kFormatExtensible, 4, 0x4, "Signed Integer PCM", "pcm_s32le"},
        {"Pcm16ThreeChannels", kFormatPcm, 3, 8000, 16, 40, kFormatExtensible, 6, 0, "Signed Integer PCM", "pcm_s16le"},
        {"Pcm16SixChannels", kFormatPcm, 6, 48000, 16, 40, kFormatExtensible, 12, 0x3F, "Signed Integer PCM",
            "pcm_s16le"},
        {"Float32Stereo", kFormatFloat, 2, 44100, 32, 18, kFormatFloat, 8, 0, "Floating Point PCM", "pcm_f32le"},
        {"Float32EightChannels", kFormatFloat, 8, 48000, 32, 40, kFormatExtensible, 32, 0x63F, "Floating Point PCM",
            "pcm_f32le"},
        {"Float64Mono", kFormatFloat, 1, 44100, 64, 40, kFormatExtensible, 8, 0x4, "Floating Point PCM", "pcm_f64le"},
        {"ALawMono", kFormatAlaw, 1, 8000, 8, 18, kFormatAlaw, 1, 0, "A-law", "pcm_alaw"},
        {"MuLawStereo", kFormatMulaw, 2, 8000, 8, 18, kFormatMulaw, 2, 0, "u-law", "pcm_mulaw"},
    };
}

class MakeFormat : public testing::TestWithParam<MadeFormat> { };

TEST_P(MakeFormat, WritesAHeaderThatOtherReadersRead)
{
    const MadeFormat& c = GetParam();
    const support::WavFormat made = support::makeFormat(c.encoding, c.channels, c.rate, c.bits);
    EXPECT_EQ(made.fmtSize, c.fmtSize);
    EXPECT_EQ(made.fields.formatTag, c.tag);
    EXPECT_EQ(made.fields.blockAlign, c.blockAlign);
    EXPECT_EQ(made.fields.byteRate, c.rate * c.blockAlign);
    EXPECT_EQ(made.channelMask(), c.channelMask);
    EXPECT_EQ(made.validBits(), c.bits);

    // The header's format, walked back into the model, is the one made.
    const std::uint32_t frames = 100;
    const Bytes body = support::fmtBodyOf(made);
    const Bytes file
        = concat({support::joinedHeader(body, frames * c.blockAlign, c.blockAlign), samples(frames * c.blockAlign)});
    const support::WaveChunks chunks = support::findWaveChunks(support::MemorySource("out.wav", file));
    EXPECT_EQ(chunks.format.size, c.fmtSize);
    EXPECT_EQ(chunks.data.size, frames * c.blockAlign);
    const support::WavFormat read = support::wavFormatOf(chunks);
    EXPECT_TRUE(support::sameFormat(read, made)) << support::describeInFull(read);
    EXPECT_EQ(read.encoding, c.encoding);
    EXPECT_TRUE(support::describe(read).described);

    SKIP_ON_WINDOWS("sox and ffprobe are the Linux programs checked against");
    const TempDir dir;
    const std::string path = dir / "out.wav";
    writeFile(path, file);
    const std::string count = std::to_string(c.rate) + "\n" + std::to_string(c.channels) + "\n";
    EXPECT_EQ(soxiReads(dir, path), count + std::to_string(c.bits) + "\n" + c.soxEncoding + "\n");
    EXPECT_EQ(ffprobeReads(dir, path, "stream=codec_name,sample_rate,channels"),
        "codec_name=" + c.codec + "\nsample_rate=" + std::to_string(c.rate) + "\nchannels=" + std::to_string(c.channels)
            + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, MakeFormat, testing::ValuesIn(madeFormats()), [](const auto& info) { return info.param.name; });

TEST(MakeFormat, RefusesWhatNoHeaderOrEncoderStates)
{
    const struct {
        std::uint16_t encoding, channels;
        std::uint32_t rate;
        std::uint16_t bits;
    } refused[] = {
        {kFormatPcm, 1, 44100, 12}, {kFormatPcm, 1, 44100, 0}, {kFormatFloat, 1, 44100, 16}, {kFormatAlaw, 1, 8000, 16},
        {2, 1, 44100, 4}, // ADPCM
        {kFormatPcm, 0, 44100, 16}, {kFormatPcm, 1, 0, 16}, {kFormatPcm, 0x8000, 44100, 16}, // a frame of 65536 bytes
        {kFormatFloat, 2, 0x2000'0000, 32}, // 2^32 bytes a second
    };
    for (const auto& c : refused) {
        EXPECT_THROW((void)support::makeFormat(c.encoding, c.channels, c.rate, c.bits), std::invalid_argument)
            << c.encoding << " " << c.channels << " " << c.rate << " " << c.bits;
    }
    // The largest that fit.
    EXPECT_EQ(support::makeFormat(kFormatPcm, 0xFFFF, 1, 8).fields.blockAlign, 0xFFFF);
    EXPECT_EQ(support::makeFormat(kFormatFloat, 1, 0x3FFF'FFFF, 32).fields.byteRate, 0xFFFF'FFFCu);
}

// A plain header as long as its RIFF size fits 32 bits, an RF64 one beyond,
// each against a file built independently.
TEST(JoinedHeader, TurnsRf64WhereTheRiffSizeNoLongerFits)
{
    const Bytes body = support::fmtBodyOf(support::makeFormat(kFormatPcm, 2, 48000, 16));
    const std::uint64_t largestPlain = support::maxJoinedSize(44);
    EXPECT_EQ(support::joinedHeader(body, largestPlain, 4),
        support::keptFormatHeader(body, static_cast<std::uint32_t>(largestPlain)));

    const std::uint64_t joined = largestPlain + 1;
    const Bytes rf64 = riffFileAs("RF64",
        {{"ds64", ds64Body(80 - 8 + joined, joined, joined / 4)}, {"fmt ", body}, {"data", {}, 0xFFFFFFFF}},
        0xFFFFFFFF);
    EXPECT_EQ(support::joinedHeader(body, joined, 4), rf64);
}

TEST(JoinedHeader, Rf64FileOfFiveGiBReadsBackWhole)
{
    const TempDir dir;
    const std::string path = dir / "big.wav";
    const std::uint64_t joined = 5ull << 30;
    const Bytes header
        = support::joinedHeader(support::fmtBodyOf(support::makeFormat(kFormatPcm, 2, 48000, 16)), joined, 4);
    writeFile(path, header);
    std::filesystem::resize_file(path, header.size() + joined); // sparse: no 5 GiB written

    support::FileStatus status;
    const support::UniqueFd fd = support::openRegularFile(path.c_str(), status);
    const support::WaveChunks chunks = support::findWaveChunks(support::FileSource(path, fd.get(), status.size));
    EXPECT_EQ(chunks.form, support::RiffForm::Rf64);
    EXPECT_EQ(chunks.riffSize, status.size - 8);
    EXPECT_EQ(chunks.data.offset, header.size());
    EXPECT_EQ(chunks.data.size, joined);

    // sox reads the whole file to count its samples (a minute here): ffprobe
    // alone is asked.
    SKIP_ON_WINDOWS("ffprobe is the Linux program checked against");
    EXPECT_EQ(ffprobeReads(dir, path, "format=duration"), "duration=27962.026667\n"); // 5 GiB / 4 / 48000 s
}

} // namespace
