/*
 * Builds WAV files from the inside out: little-endian integers make up chunk bodies, Chunk adds
 * the header and Riff wraps the finished chunks. ToneWave runs the whole path, with ToneSamples
 * computing the sine and EncodeSample storing each value. Header fields are written as given,
 * without a check that they agree, so a test can also build inconsistent files.
 */
#include "wave_bytes.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace soundtest {

QByteArray Le16(std::uint16_t value)
{
    const char bytes[] = {char(value & 0xFF), char(value >> 8)};
    return QByteArray(bytes, 2);
}

QByteArray Le32(std::uint32_t value)
{
    return Le16(std::uint16_t(value & 0xFFFF)) + Le16(std::uint16_t(value >> 16));
}

QByteArray Chunk(const char* id, const QByteArray& body)
{
    // The id must have four characters, hence the space in "fmt ". The size leaves out the pad
    // byte.
    QByteArray chunk = QByteArray(id, 4) + Le32(std::uint32_t(body.size())) + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray Riff(const QByteArray& chunks)
{
    // The 4 counts "WAVE"; the size excludes "RIFF" and itself.
    return "RIFF" + Le32(std::uint32_t(chunks.size() + 4)) + "WAVE" + chunks;
}

QByteArray FmtBody(std::uint16_t formatCode, std::uint16_t channels, std::uint32_t sampleRate,
        std::uint16_t blockAlign, std::uint16_t bitsPerSample)
{
    return Le16(formatCode) + Le16(channels) + Le32(sampleRate) + Le32(sampleRate * blockAlign)
            + Le16(blockAlign) + Le16(bitsPerSample);
}

QByteArray ExtensibleFmtBody(std::uint16_t formatCode, std::uint16_t channels, std::uint32_t sampleRate,
        std::uint16_t blockAlign, std::uint16_t bitsPerSample)
{
    // The sub-format GUID is the two-byte format code followed by these 14 bytes. With the valid
    // bits (2) and channel mask (4) that makes the 22 announced below.
    static const QByteArray guidTail = QByteArray::fromHex("000000001000800000AA00389B71");
    return FmtBody(kExtensible, channels, sampleRate, blockAlign, bitsPerSample) + Le16(22)
            + Le16(bitsPerSample) + Le32(0) + Le16(formatCode) + guidTail;
}

namespace {
// One sample of value `v` (-1 to 1) in the tone's storage.
QByteArray EncodeSample(const Tone& tone, double v)
{
    // Takes four bytes whatever SampleBytes says, so a float tone needs SampleBytes 4 for its
    // header to match.
    if (tone.FormatCode == kFloat)
        return Le32(std::bit_cast<std::uint32_t>(float(v)));
    // Eight-bit samples are unsigned around 128: -1 becomes 1 and 1 becomes 255.
    if (tone.SampleBytes == 1)
        return QByteArray(1, char(std::lround(128 + 127 * v)));
    const double fullScale = std::ldexp(1.0, 8 * tone.SampleBytes - 1) - 1;
    // The conversion wraps negatives to two's complement, so the low bytes are right at each
    // width: -0.5 in 16 bits is -16384, stored as 00 C0.
    const auto value = std::uint32_t(std::llround(fullScale * v));
    return Le32(value).first(tone.SampleBytes);
}
} // namespace

QByteArray ToneSamples(const Tone& tone)
{
    QByteArray samples;
    const long count = std::lround(tone.Seconds * tone.SampleRate);
    for (long i = 0; i < count; ++i) {
        const double v = tone.Amplitude * std::sin(2 * std::numbers::pi * tone.Frequency * i / tone.SampleRate);
        // Repeating the sample per channel makes one interleaved frame.
        samples += EncodeSample(tone, v).repeated(tone.Channels);
    }
    return samples;
}

QByteArray ToneWave(const Tone& tone)
{
    const auto blockAlign = std::uint16_t(tone.Channels * tone.SampleBytes);
    return Riff(Chunk("fmt ", FmtBody(tone.FormatCode, std::uint16_t(tone.Channels), std::uint32_t(tone.SampleRate),
                                   blockAlign, std::uint16_t(8 * tone.SampleBytes)))
            + Chunk("data", ToneSamples(tone)));
}

} // namespace soundtest
