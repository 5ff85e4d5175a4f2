#include "sample_format.h"

#include "support/little_endian.h"
#include "wave.h"

#include <cstdio>

namespace splicor {

namespace {
constexpr std::int32_t kFieldsSize = 16;
constexpr std::int32_t kSubFormatEnd = kFieldsSize + 8 + 2; // cbSize, valid bits, channel mask, then the GUID

const char* encodingName(std::uint16_t encoding)
{
    switch (encoding) {
    case 1:
        return "PCM";
    case 3:
        return "float";
    case 6:
        return "A-law";
    case 7:
        return "mu-law";
    default:
        return nullptr;
    }
}

std::string channelWords(std::uint16_t channels)
{
    if (channels == 1)
        return "mono";
    if (channels == 2)
        return "stereo";
    return std::to_string(channels) + " channels";
}
} // namespace

SampleFormat formatOf(const Wave& wave)
{
    SampleFormat format {wave.fmtSize, wave.formatTag, wave.channels, wave.sampleRate, wave.byteRate, wave.blockAlign,
        wave.bitsPerSample, 0};
    if (wave.formatTag == SampleFormat::kExtensible && wave.fmtSize >= kSubFormatEnd)
        format.subFormat = support::readLe16(wave.fmtExtra + (kSubFormatEnd - kFieldsSize - 2));
    return format;
}

std::array<unsigned char, 16> formatFields(const SampleFormat& format)
{
    std::array<unsigned char, 16> fields {};
    support::writeLe16(fields.data(), format.formatTag);
    support::writeLe16(fields.data() + 2, format.channels);
    support::writeLe32(fields.data() + 4, format.sampleRate);
    support::writeLe32(fields.data() + 8, format.byteRate);
    support::writeLe16(fields.data() + 12, format.blockAlign);
    support::writeLe16(fields.data() + 14, format.bitsPerSample);
    return fields;
}

bool sameFormat(const SampleFormat& a, const SampleFormat& b)
{
    return a.encoding() == b.encoding() && a.channels == b.channels && a.sampleRate == b.sampleRate
        && a.byteRate == b.byteRate && a.blockAlign == b.blockAlign && a.bitsPerSample == b.bitsPerSample
        && (a.fmtSize < kFieldsSize) == (b.fmtSize < kFieldsSize);
}

FormatText describe(const SampleFormat& format)
{
    if (format.fmtSize < kFieldsSize)
        return {false, "a \"fmt \" chunk of " + std::to_string(format.fmtSize) + " bytes, without bits per sample"};
    if (format.formatTag == SampleFormat::kExtensible && format.fmtSize < kSubFormatEnd)
        return {false, "an extensible format without its sub-format"};
    const char* encoding = encodingName(format.encoding());
    if (encoding == nullptr) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "format tag 0x%04X", format.encoding());
        return {false, tag};
    }
    if (format.channels == 0 || format.sampleRate == 0 || format.bitsPerSample == 0)
        return {false, "no channels, rate or sample size"};
    return {true,
        std::to_string(format.sampleRate) + " Hz " + channelWords(format.channels) + " "
            + std::to_string(format.bitsPerSample) + "-bit " + encoding};
}

} // namespace splicor
