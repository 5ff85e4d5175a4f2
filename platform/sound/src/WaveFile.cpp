#include "WaveFile.h"

#include "support/file_error.h"
#include "support/little_endian.h"
#include "support/regular_file.h"
#include "support/riff_chunks.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string>

namespace sound {

// QAudioFormat samples are in the machine's byte order; WAV files hold little-endian ones.
static_assert(std::endian::native == std::endian::little, "samples are handed to the device as stored");

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The fields up to the block alignment: all the player needs.
constexpr std::uint32_t kFmtMinSize = 14;
// The extensible format's sub-format GUID begins with the plain format code.
constexpr std::uint32_t kExtensibleSubFormatOffset = 24;

struct FmtChunk {
    std::uint32_t FormatCode;
    std::uint32_t Channels;
    std::uint32_t SampleRate;
    std::uint32_t BlockAlign;
};

FmtChunk ReadFmt(const std::string& name, const support::WaveChunks& chunks)
{
    const std::uint32_t size = chunks.format.size;
    if (size < kFmtMinSize)
        throw support::FileError(name, "fmt chunk too short");
    const support::FormatFields fields = support::formatFields(chunks);
    FmtChunk fmt {fields.formatTag, fields.channels, fields.sampleRate, fields.blockAlign};
    if (fmt.FormatCode == kFormatExtensible) {
        if (size < kExtensibleSubFormatOffset + 2)
            throw support::FileError(name, "extensible fmt chunk too short");
        fmt.FormatCode = support::readLe16(chunks.formatHead.data() + kExtensibleSubFormatOffset);
    }
    return fmt;
}

// The sample format for `fmt`, taken from the bytes each sample occupies.
QAudioFormat::SampleFormat SampleFormatOf(const std::string& name, const FmtChunk& fmt)
{
    if (fmt.Channels == 0 || fmt.SampleRate == 0 || fmt.BlockAlign == 0 || fmt.BlockAlign % fmt.Channels != 0)
        throw support::FileError(name, "inconsistent fmt chunk");
    const std::uint32_t sampleBytes = fmt.BlockAlign / fmt.Channels;
    if (fmt.FormatCode == kFormatFloat && sampleBytes == 4)
        return QAudioFormat::Float;
    if (fmt.FormatCode != kFormatPcm)
        throw support::FileError(name,
            "not PCM (format " + std::to_string(fmt.FormatCode) + ", " + std::to_string(sampleBytes * 8) + " bits)");
    switch (sampleBytes) {
    case 1:
        return QAudioFormat::UInt8;
    case 2:
        return QAudioFormat::Int16;
    case 3:
    case 4:
        return QAudioFormat::Int32;
    }
    throw support::FileError(name, std::to_string(sampleBytes * 8) + "-bit samples");
}

// The whole frames of the data chunk.
QByteArray ReadFrames(const support::ByteSource& file, const support::ChunkBody& data, std::uint32_t blockAlign)
{
    QByteArray frames(qsizetype(data.size - data.size % blockAlign), Qt::Uninitialized);
    const auto out = std::span(reinterpret_cast<unsigned char*>(frames.data()), std::size_t(frames.size()));
    frames.truncate(qsizetype(file.readAt(data.offset, out)));
    return frames;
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

PcmSound ReadWave(const support::ByteSource& file)
{
    const support::WaveChunks chunks = support::findWaveChunks(file);
    const FmtChunk fmt = ReadFmt(file.name(), chunks);
    const QAudioFormat::SampleFormat sampleFormat = SampleFormatOf(file.name(), fmt);

    PcmSound sound;
    sound.Format.setSampleRate(int(fmt.SampleRate));
    sound.Format.setChannelCount(int(fmt.Channels));
    sound.Format.setSampleFormat(sampleFormat);
    const QByteArray frames = ReadFrames(file, chunks.data, fmt.BlockAlign);
    const bool is24Bit = fmt.BlockAlign / fmt.Channels == 3;
    sound.Samples = is24Bit ? Widen24To32(frames) : frames;
    return sound;
}

PcmSound ReadWaveFile(const char* name)
{
    support::FileStatus status;
    const support::UniqueFd fd = support::openRegularFile(name, status);
    return ReadWave(support::FileSource(name, fd.get(), status.size));
}

} // namespace sound
