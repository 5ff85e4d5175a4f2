#include "sample_format.h"

#include "support/little_endian.h"
#include "wave.h"

#include <cstdio>

namespace splicor {

namespace {
constexpr std::uint32_t kFieldsSize = 16;
constexpr std::uint32_t kSubFormatEnd = kFieldsSize + 8 + 2; // cbSize, valid bits, channel mask, then the GUID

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
    SampleFormat format {wave.fmtSize,
        {wave.formatTag, wave.channels, wave.sampleRate, wave.byteRate, wave.blockAlign, wave.bitsPerSample}, 0};
    if (wave.formatTag == SampleFormat::kExtensible && wave.fmtSize >= kSubFormatEnd)
        format.subFormat = support::readLe16(wave.fmtExtra + (kSubFormatEnd - kFieldsSize - 2));
    return format;
}

bool sameFormat(const SampleFormat& a, const SampleFormat& b)
{
    const support::FormatFields &x = a.fields, &y = b.fields;
    return a.encoding() == b.encoding() && x.channels == y.channels && x.sampleRate == y.sampleRate
        && x.byteRate == y.byteRate && x.blockAlign == y.blockAlign && x.bitsPerSample == y.bitsPerSample
        && (a.fmtSize < kFieldsSize) == (b.fmtSize < kFieldsSize);
}

FormatText describe(const SampleFormat& format)
{
    if (format.fmtSize < kFieldsSize)
        return {false, "a \"fmt \" chunk of " + std::to_string(format.fmtSize) + " bytes, without bits per sample"};
    if (format.fields.formatTag == SampleFormat::kExtensible && format.fmtSize < kSubFormatEnd)
        return {false, "an extensible format without its sub-format"};
    const char* encoding = encodingName(format.encoding());
    if (encoding == nullptr) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "format tag 0x%04X", format.encoding());
        return {false, tag};
    }
    const support::FormatFields& fields = format.fields;
    if (fields.channels == 0 || fields.sampleRate == 0 || fields.bitsPerSample == 0)
        return {false, "no channels, rate or sample size"};
    return {true,
        std::to_string(fields.sampleRate) + " Hz " + channelWords(fields.channels) + " "
            + std::to_string(fields.bitsPerSample) + "-bit " + encoding};
}

} // namespace splicor
