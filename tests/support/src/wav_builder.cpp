#include "testsupport/wav_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace fixtures {

namespace {

void put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putId(Bytes& out, const std::string& id)
{
    out.insert(out.end(), id.begin(), id.end());
}

constexpr std::size_t kFieldsSize = 16;
constexpr std::size_t kExtensibleSize = 40;

// cbSize, valid bits, channel mask and the sub-format GUID.
void putExtension(Bytes& out, const Format& format)
{
    static const unsigned char guidTail[]
        = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    put16(out, kExtensibleSize - kFieldsSize - 2);
    put16(out, format.validBits.value_or(format.bitsPerSample));
    put32(out, format.channelMask);
    put16(out, format.subFormat);
    out.insert(out.end(), std::begin(guidTail), std::end(guidTail));
}

} // namespace

Bytes fmtBody(const Format& format, std::size_t size)
{
    Bytes body;
    const auto blockAlign
        = format.blockAlign.value_or(static_cast<std::uint16_t>(format.channels * ((format.bitsPerSample + 7) / 8)));
    put16(body, format.tag);
    put16(body, format.channels);
    put32(body, format.sampleRate);
    put32(body, format.sampleRate * blockAlign);
    put16(body, blockAlign);
    put16(body, format.bitsPerSample);
    if (format.tag == kExtensible && size >= kExtensibleSize)
        putExtension(body, format);
    for (std::size_t i = body.size(); i < size; ++i)
        body.push_back(static_cast<unsigned char>(0xE0 + (i - kFieldsSize)));
    body.resize(size);
    return body;
}

Bytes samples(std::size_t count, unsigned seed)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + seed * 31 + i / 251) & 0xFF);
    return bytes;
}

Bytes bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

Bytes chunkHeader(const std::string& id, std::uint32_t size)
{
    Bytes header;
    putId(header, id);
    put32(header, size);
    return header;
}

Bytes riffFile(const std::vector<Chunk>& chunks, std::string form, std::optional<std::uint32_t> riffSize, bool padLast)
{
    Bytes content;
    putId(content, form);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        const Bytes header = chunkHeader(chunk.id, chunk.size.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        content.insert(content.end(), header.begin(), header.end());
        content.insert(content.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 == 1 && (padLast || i + 1 < chunks.size()))
            content.push_back(0);
    }
    Bytes file;
    putId(file, "RIFF");
    put32(file, riffSize.value_or(static_cast<std::uint32_t>(content.size())));
    file.insert(file.end(), content.begin(), content.end());
    return file;
}

Bytes canonicalWav(const Bytes& data, const Format& format)
{
    return riffFile({{"fmt ", fmtBody(format)}, {"data", data}}, "WAVE", {}, false);
}

Bytes joinedFile(const Bytes& data)
{
    return canonicalWav(data); // the joined header is the canonical one for mono 44.1 kHz 16-bit
}

Bytes truncated(const Bytes& file, std::size_t count)
{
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
    if (tone.formatTag == kFloat) {
        put32(out, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
        return;
    }
    if (tone.sampleBytes == 1) {
        out.push_back(static_cast<unsigned char>(std::lround(128 + 127 * v)));
        return;
    }
    const double fullScale = std::ldexp(1.0, 8 * tone.sampleBytes - 1) - 1;
    const auto value = static_cast<std::uint32_t>(std::llround(fullScale * v));
    for (int k = 0; k < tone.sampleBytes; ++k)
        out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}
} // namespace

Bytes toneSamples(const Tone& tone)
{
    Bytes out;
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
    return riffFile({{"fmt ", fmtBody(format)}, {"data", toneSamples(tone)}});
}

} // namespace fixtures
