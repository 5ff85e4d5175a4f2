/*
 * Builds WAV files from the bottom up: the put functions append integers in either byte order, the
 * body functions make chunk contents, and riffFileIn adds headers, padding and the file header.
 * The file builders all end in riffFileIn. Sizes are taken from the real bytes unless the caller
 * gives one, and a given size changes only the field written, never the bytes, which is how a
 * header comes to disagree with its file.
 */
#include "testsupport/wav_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace fixtures {

namespace {

// Integers little-endian, or big-endian for a RIFX file.
void put16(Bytes& out, std::uint32_t value, bool bigEndian = false)
{
    const unsigned char low = static_cast<unsigned char>(value), high = static_cast<unsigned char>(value >> 8);
    // Only the low 16 bits count: 0x1234 is stored as 34 12, or as 12 34 when big-endian.
    out.insert(out.end(), {bigEndian ? high : low, bigEndian ? low : high});
}

void put32(Bytes& out, std::uint32_t value, bool bigEndian = false)
{
    // The order is applied twice, to the halves here and to the bytes inside put16, so 0x11223344
    // becomes 44 33 22 11, or 11 22 33 44 when big-endian.
    put16(out, bigEndian ? value >> 16 : value & 0xFFFF, bigEndian);
    put16(out, bigEndian ? value & 0xFFFF : value >> 16, bigEndian);
}

void put64(Bytes& out, std::uint64_t value)
{
    put32(out, static_cast<std::uint32_t>(value));
    put32(out, static_cast<std::uint32_t>(value >> 32));
}

void putId(Bytes& out, const std::string& id)
{
    out.insert(out.end(), id.begin(), id.end());
}

constexpr std::size_t kFieldsSize = 16;
constexpr std::size_t kExtensibleSize = 40;

// cbSize, valid bits, channel mask and the sub-format GUID, whose first three
// fields (4, 2 and 2 bytes) a big-endian file holds the other way round.
void putExtension(Bytes& out, const Format& format)
{
    static const unsigned char guidData4[] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    const bool big = format.bigEndian;
    // cbSize counts the bytes after itself: 40 - 16 - 2 = 22.
    put16(out, kExtensibleSize - kFieldsSize - 2, big);
    put16(out, format.validBits.value_or(format.bitsPerSample), big);
    put32(out, format.channelMask, big);
    // The 16-bit code fills the GUID's 32-bit first field. The GUID's last eight bytes are plain
    // bytes, so they keep their order in both forms.
    put32(out, format.subFormat, big);
    put16(out, 0x0000, big);
    put16(out, 0x0010, big);
    out.insert(out.end(), std::begin(guidData4), std::end(guidData4));
}

} // namespace

Bytes fmtBody(const Format& format, std::size_t size)
{
    Bytes body;
    // Bits are rounded up to whole bytes: two channels of 12 bits give 2 × ((12 + 7) / 8) = 4.
    const auto blockAlign
        = format.blockAlign.value_or(static_cast<std::uint16_t>(format.channels * ((format.bitsPerSample + 7) / 8)));
    const bool big = format.bigEndian;
    put16(body, format.tag, big);
    put16(body, format.channels, big);
    put32(body, format.sampleRate, big);
    // The byte rate follows the block align, an overridden one included: 44100 × 2 = 88200 by
    // default.
    put32(body, format.sampleRate * blockAlign, big);
    put16(body, blockAlign, big);
    put16(body, format.bitsPerSample, big);
    if (format.tag == kExtensible && size >= kExtensibleSize)
        putExtension(body, format);
    // The filler is numbered from byte 16 even after the extension: a plain body of 18 ends in E0
    // E1, while byte 40 of an extensible one is 0xE0 + 24 = 0xF8.
    for (std::size_t i = body.size(); i < size; ++i)
        body.push_back(static_cast<unsigned char>(0xE0 + (i - kFieldsSize)));
    // The filler has already reached any larger size, so this only cuts, for sizes below what was
    // written.
    body.resize(size);
    return body;
}

Bytes samples(std::size_t count, unsigned seed)
{
    Bytes bytes(count);
    // Multiples of 7 alone would repeat every 256 bytes; the i / 251 term shifts each later
    // stretch, so misplaced blocks show. Seed 1 begins 31, 38, 45.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + seed * 31 + i / 251) & 0xFF);
    return bytes;
}

Bytes bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

namespace {
Bytes chunkHeaderIn(const std::string& id, std::uint32_t size, bool bigEndian)
{
    Bytes header;
    putId(header, id);
    put32(header, size, bigEndian);
    return header;
}

Bytes riffFileIn(const std::string& riffId, const std::vector<Chunk>& chunks, const std::string& form,
    std::optional<std::uint32_t> riffSize, bool padLast)
{
    // This turns round only the size fields written here. Bodies are copied as given, so a RIFX
    // file's format body must be made with its own bigEndian set.
    const bool bigEndian = riffId == "RIFX";
    Bytes content;
    putId(content, form);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        const Bytes header
            = chunkHeaderIn(chunk.id, chunk.size.value_or(static_cast<std::uint32_t>(chunk.body.size())), bigEndian);
        content.insert(content.end(), header.begin(), header.end());
        content.insert(content.end(), chunk.body.begin(), chunk.body.end());
        // Padding goes by the body's real length, not by a size that was overridden. A 3-byte body
        // takes 4 bytes, and its default size field still says 3.
        if (chunk.body.size() % 2 == 1 && (padLast || i + 1 < chunks.size()))
            content.push_back(0);
    }
    Bytes file;
    putId(file, riffId);
    // content begins with the form type, so the default size includes it: with a 16-byte format
    // and empty data, 4 + 24 + 8 = 36.
    put32(file, riffSize.value_or(static_cast<std::uint32_t>(content.size())), bigEndian);
    file.insert(file.end(), content.begin(), content.end());
    return file;
}
} // namespace

Bytes chunkHeader(const std::string& id, std::uint32_t size)
{
    return chunkHeaderIn(id, size, false);
}

Bytes riffFile(const std::vector<Chunk>& chunks, std::string form, std::optional<std::uint32_t> riffSize, bool padLast)
{
    return riffFileIn("RIFF", chunks, form, riffSize, padLast);
}

Bytes riffFileAs(const std::string& riffId, const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize)
{
    return riffFileIn(riffId, chunks, "WAVE", riffSize, true);
}

Bytes ds64Body(std::uint64_t riffSize, std::uint64_t dataSize, std::uint64_t sampleCount, std::size_t size)
{
    Bytes body;
    put64(body, riffSize);
    put64(body, dataSize);
    put64(body, sampleCount);
    // The zero is the table's entry count and completes 8 + 8 + 8 + 4 = 28 bytes; a larger size
    // adds zeros, a smaller one cuts fields off.
    put32(body, 0);
    body.resize(size);
    return body;
}

Bytes canonicalWav(const Bytes& data, const Format& format)
{
    // Without the last pad, the file is exactly 44 bytes longer than its data, even when that is
    // odd.
    return riffFile({{"fmt ", fmtBody(format)}, {"data", data}}, "WAVE", {}, false);
}

Bytes joinedFile(const Bytes& data)
{
    return canonicalWav(data); // the joined header is the canonical one for mono 44.1 kHz 16-bit
}

Bytes truncated(const Bytes& file, std::size_t count)
{
    // A count beyond the end gives the whole file.
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(count, file.size())));
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

namespace {
// One sample of value `v` (-1 to 1) in the tone's storage.
void putSample(Bytes& out, const Tone& tone, double v)
{
    // A float takes four bytes whatever sampleBytes says, so a float tone needs sampleBytes 4 for
    // toneWave's header to match its data.
    if (tone.formatTag == kFloat) {
        put32(out, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
        return;
    }
    // One-byte WAV samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
    if (tone.sampleBytes == 1) {
        out.push_back(static_cast<unsigned char>(std::lround(128 + 127 * v)));
        return;
    }
    // For two bytes the full scale is 2^15 - 1 = 32767, so -0.5 rounds to -16384. The unsigned
    // cast keeps its two's complement bits, and the loop writes the low bytes first: 00 C0.
    const double fullScale = std::ldexp(1.0, 8 * tone.sampleBytes - 1) - 1;
    const auto value = static_cast<std::uint32_t>(std::llround(fullScale * v));
    for (int k = 0; k < tone.sampleBytes; ++k)
        out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}
} // namespace

Bytes toneSamples(const Tone& tone)
{
    Bytes out;
    // Counts frames, not samples: 0.5 s at 44100 Hz is 22050 frames, each written once per
    // channel.
    const long count = std::lround(tone.seconds * tone.sampleRate);
    for (long i = 0; i < count; ++i) {
        const double v = tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * i / tone.sampleRate);
        for (int channel = 0; channel < tone.channels; ++channel)
            putSample(out, tone, v);
    }
    return out;
}

Bytes toneWave(const Tone& tone)
{
    const Format format {tone.formatTag, static_cast<std::uint16_t>(tone.channels),
        static_cast<std::uint32_t>(tone.sampleRate), static_cast<std::uint16_t>(8 * tone.sampleBytes)};
    // Here the last chunk is padded, so an odd body, such as one-byte mono with an odd frame
    // count, gains a zero byte that its size field leaves out.
    return riffFile({{"fmt ", fmtBody(format)}, {"data", toneSamples(tone)}});
}

} // namespace fixtures
