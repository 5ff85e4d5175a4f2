#include "support/wav_format.h"

#include "support/little_endian.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace support {

namespace {
constexpr std::uint32_t kBlockAlignEnd = 14;
constexpr std::uint32_t kExtensionStart = kFormatFieldsSize + 2; // after cbSize
constexpr std::uint32_t kExtensionEnd = kExtensionStart + WavFormat::kExtensionSize;
// Where each field of the extension ends, counted from the body's start.
constexpr std::uint32_t kValidBitsEnd = kExtensionStart + 2;
constexpr std::uint32_t kChannelMaskEnd = kValidBitsEnd + 4;
constexpr std::uint32_t kSubFormatEnd = kChannelMaskEnd + 2; // the code the GUID begins with
// The rest of every standard sub-format GUID, after its code.
constexpr unsigned char kStandardGuidTail[]
    = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

static_assert(kExtensionEnd <= kFormatHeadSize, "the walk reads the whole extension");

const char* encodingName(std::uint16_t encoding)
{
    switch (encoding) {
    case kFormatPcm:
        return "PCM";
    case kFormatFloat:
        return "float";
    case kFormatAlaw:
        return "A-law";
    case kFormatMulaw:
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

bool WavFormat::holdsBlockAlign() const
{
    return fmtSize >= kBlockAlignEnd;
}

bool WavFormat::holdsSubFormat() const
{
    return extensible() && fmtSize >= kSubFormatEnd;
}

std::uint16_t WavFormat::validBits() const
{
    if (!extensible())
        return fields.bitsPerSample;
    return readLe16(&extension[0]);
}

std::uint32_t WavFormat::channelMask() const
{
    return readLe32(&extension[kValidBitsEnd - kExtensionStart]);
}

WavFormat wavFormatOf(const WaveChunks& chunks)
{
    WavFormat format {chunks.format.size, formatFields(chunks)};
    format.encoding = format.fields.formatTag;
    if (!format.extensible())
        return format;
    if (format.fmtSize > kExtensionStart) {
        const std::uint32_t held = std::min(format.fmtSize, kExtensionEnd) - kExtensionStart;
        std::memcpy(format.extension.data(), chunks.formatHead.data() + kExtensionStart, held);
    }
    format.encoding = format.holdsSubFormat() ? readLe16(&format.extension[kChannelMaskEnd - kExtensionStart]) : 0;
    return format;
}

std::uint32_t partialFrameBytes(const WavFormat& format, std::uint32_t dataSize)
{
    const std::uint32_t frame = format.holdsBlockAlign() ? format.fields.blockAlign : 0;
    return frame > 1 ? dataSize % frame : 0;
}

bool sameFormat(const WavFormat& a, const WavFormat& b)
{
    const FormatFields &x = a.fields, &y = b.fields;
    const bool sameFields = a.encoding == b.encoding && x.channels == y.channels && x.sampleRate == y.sampleRate
        && x.byteRate == y.byteRate && x.blockAlign == y.blockAlign && x.bitsPerSample == y.bitsPerSample
        && (a.fmtSize < kFormatFieldsSize) == (b.fmtSize < kFormatFieldsSize) && a.validBits() == b.validBits();
    // Only two extensible formats both name their speakers and sub-format.
    if (!sameFields || !a.extensible() || !b.extensible())
        return sameFields;
    return a.extension == b.extension && std::min(a.fmtSize, kExtensionEnd) == std::min(b.fmtSize, kExtensionEnd);
}

FormatText describe(const WavFormat& format)
{
    if (format.fmtSize < kFormatFieldsSize)
        return {false, "a \"fmt \" chunk of " + std::to_string(format.fmtSize) + " bytes, without bits per sample"};
    if (format.extensible() && !format.holdsSubFormat())
        return {false, "an extensible format without its sub-format"};
    const char* encoding = encodingName(format.encoding);
    if (encoding == nullptr) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "format tag 0x%04X", format.encoding);
        return {false, tag};
    }
    const FormatFields& fields = format.fields;
    if (fields.channels == 0 || fields.sampleRate == 0 || fields.bitsPerSample == 0)
        return {false, "no channels, rate or sample size"};
    return {true,
        std::to_string(fields.sampleRate) + " Hz " + channelWords(fields.channels) + " "
            + std::to_string(fields.bitsPerSample) + "-bit " + encoding};
}

std::string describeInFull(const WavFormat& format)
{
    std::string text = describe(format).text;
    if (!format.holdsSubFormat())
        return text;
    char fields[64];
    std::snprintf(fields, sizeof fields, ", %u valid bits, channel mask 0x%X", unsigned {format.validBits()},
        unsigned {format.channelMask()});
    text += fields;
    const unsigned char* tail = &format.extension[kSubFormatEnd - kExtensionStart];
    if (format.fmtSize >= kExtensionEnd && std::memcmp(tail, kStandardGuidTail, sizeof kStandardGuidTail) != 0) {
        text += ", sub-format GUID tail";
        for (std::size_t i = 0; i < sizeof kStandardGuidTail; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, " %02X", unsigned {tail[i]});
            text += byte;
        }
    }
    return text;
}

} // namespace support
