#include "WaveFile.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace sound {

// QAudioFormat samples are in the machine's byte order; WAV files hold little-endian ones.
static_assert(std::endian::native == std::endian::little, "samples are handed to the device as stored");

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kFmtMinSize = 16;
// The extensible format's sub-format GUID begins with the plain format code.
constexpr qsizetype kExtensibleSubFormatOffset = 24;

std::uint32_t Le16(QByteArrayView bytes, qsizetype at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

std::uint32_t Le32(QByteArrayView bytes, qsizetype at)
{
    return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

struct FmtChunk {
    std::uint32_t FormatCode;
    std::uint32_t Channels;
    std::uint32_t SampleRate;
    std::uint32_t BlockAlign;
};

FmtChunk ReadFmt(QByteArrayView body)
{
    if (body.size() < kFmtMinSize)
        throw UnplayableWave("fmt chunk too short");
    FmtChunk fmt{Le16(body, 0), Le16(body, 2), Le32(body, 4), Le16(body, 12)};
    if (fmt.FormatCode == kFormatExtensible) {
        if (body.size() < kExtensibleSubFormatOffset + 2)
            throw UnplayableWave("extensible fmt chunk too short");
        fmt.FormatCode = Le16(body, kExtensibleSubFormatOffset);
    }
    return fmt;
}

// The sample format for `fmt`, taken from the bytes each sample occupies.
QAudioFormat::SampleFormat SampleFormatOf(const FmtChunk& fmt)
{
    if (fmt.Channels == 0 || fmt.SampleRate == 0 || fmt.BlockAlign == 0 || fmt.BlockAlign % fmt.Channels != 0)
        throw UnplayableWave("inconsistent fmt chunk");
    const std::uint32_t sampleBytes = fmt.BlockAlign / fmt.Channels;
    if (fmt.FormatCode == kFormatFloat && sampleBytes == 4)
        return QAudioFormat::Float;
    if (fmt.FormatCode != kFormatPcm)
        throw UnplayableWave("not PCM (format " + std::to_string(fmt.FormatCode) + ", "
                + std::to_string(sampleBytes * 8) + " bits)");
    switch (sampleBytes) {
    case 1: return QAudioFormat::UInt8;
    case 2: return QAudioFormat::Int16;
    case 3:
    case 4: return QAudioFormat::Int32;
    }
    throw UnplayableWave(std::to_string(sampleBytes * 8) + "-bit samples");
}

// 24-bit samples become the top three bytes of 32-bit ones.
QByteArray Widen24To32(QByteArrayView samples)
{
    QByteArray wide(samples.size() / 3 * 4, '\0');
    for (qsizetype in = 0, out = 0; in + 3 <= samples.size(); in += 3, out += 4) {
        wide[out + 1] = samples[in];
        wide[out + 2] = samples[in + 1];
        wide[out + 3] = samples[in + 2];
    }
    return wide;
}

} // namespace

PcmSound ReadWave(QByteArrayView file)
{
    if (file.size() < 12 || file.first(4) != "RIFF" || file.sliced(8, 4) != "WAVE")
        throw UnplayableWave("not a RIFF WAVE file");

    std::optional<FmtChunk> fmt;
    std::optional<QByteArrayView> data;
    for (qsizetype at = 12; at + kChunkHeaderSize <= file.size() && !(fmt && data);) {
        const QByteArrayView id = file.sliced(at, 4);
        const qsizetype bodyAt = at + kChunkHeaderSize;
        const qsizetype size = std::min<qsizetype>(Le32(file, at + 4), file.size() - bodyAt);
        const QByteArrayView body = file.sliced(bodyAt, size);
        if (id == "fmt ")
            fmt = ReadFmt(body);
        else if (id == "data")
            data = body;
        at = bodyAt + size + (size & 1);
    }
    if (!fmt)
        throw UnplayableWave("no fmt chunk");
    if (!data)
        throw UnplayableWave("no data chunk");

    const QAudioFormat::SampleFormat sampleFormat = SampleFormatOf(*fmt);
    PcmSound sound;
    sound.Format.setSampleRate(int(fmt->SampleRate));
    sound.Format.setChannelCount(int(fmt->Channels));
    sound.Format.setSampleFormat(sampleFormat);
    const QByteArrayView frames = data->first(data->size() - data->size() % fmt->BlockAlign);
    const bool is24Bit = fmt->BlockAlign / fmt->Channels == 3;
    sound.Samples = is24Bit ? Widen24To32(frames) : frames.toByteArray();
    return sound;
}

} // namespace sound
