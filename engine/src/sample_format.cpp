/*
 * Turns the fmt fields of a Wave into a SampleFormat, then compares two of them, finds the bytes
 * left over after the last whole frame, and puts a format in words. formatOf copies the extension
 * only as far as the chunk holds it, so code that must tell a stored zero from an absent field
 * looks at fmtSize as well. Comparison and wording both go through encoding(), which gives plain
 * and extensible formats one code.
 */
#include "sample_format.h"

#include "support/little_endian.h"
#include "wave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace splicor {

namespace {
// Offsets into the fmt body: the extension starts at 18, its fields end at 20, 24 and 26, and the
// whole ends at 40.
constexpr std::uint32_t kFieldsSize = 16;
constexpr std::uint32_t kExtensionStart = kFieldsSize + 2; // after cbSize
constexpr std::uint32_t kExtensionEnd = kExtensionStart + SampleFormat::kExtensionSize;
// Where each field of the extension ends, counted from the body's start.
constexpr std::uint32_t kValidBitsEnd = kExtensionStart + 2;
constexpr std::uint32_t kChannelMaskEnd = kValidBitsEnd + 4;
constexpr std::uint32_t kSubFormatEnd = kChannelMaskEnd + 2; // the code the GUID begins with
// The rest of every standard sub-format GUID, after its code.
constexpr unsigned char kStandardGuidTail[]
    = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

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

std::uint16_t SampleFormat::encoding() const
{
    if (!extensible())
        return fields.formatTag;
    // The code sits at index 24 - 18 = 6 of the extension. The 0 for a shorter chunk is a code
    // encodingName does not know.
    return fmtSize >= kSubFormatEnd ? support::readLe16(&extension[kChannelMaskEnd - kExtensionStart]) : 0;
}

std::uint16_t SampleFormat::validBits() const
{
    if (!extensible())
        return fields.bitsPerSample;
    return support::readLe16(&extension[0]);
}

std::uint32_t SampleFormat::channelMask() const
{
    return support::readLe32(&extension[kValidBitsEnd - kExtensionStart]);
}

SampleFormat formatOf(const Wave& wave)
{
    SampleFormat format {wave.fmtSize,
        {wave.formatTag, wave.channels, wave.sampleRate, wave.byteRate, wave.blockAlign, wave.bitsPerSample}};
    // For a body under 18 bytes the subtraction below would wrap to a huge length.
    if (format.extensible() && wave.fmtSize > kExtensionStart) {
        const std::uint32_t held = std::min(wave.fmtSize, kExtensionEnd) - kExtensionStart;
        // fmtExtra begins at body byte 16, so the 2 skipped bytes are cbSize. A 40-byte body gives
        // 22 bytes, which fill the array exactly.
        std::memcpy(format.extension.data(), wave.fmtExtra + (kExtensionStart - kFieldsSize), held);
    }
    return format;
}

std::uint32_t partialFrameBytes(const SampleFormat& format, std::uint32_t dataSize)
{
    // A body shorter than 14 bytes ends before the block alignment.
    constexpr std::uint32_t kBlockAlignEnd = 14;
    const std::uint32_t frame = format.fmtSize >= kBlockAlignEnd ? format.fields.blockAlign : 0;
    // A frame of 0 must not reach the division, and a frame of 1 leaves no remainder. With 4-byte
    // frames, 10 bytes give 2.
    return frame > 1 ? dataSize % frame : 0;
}

bool sameFormat(const SampleFormat& a, const SampleFormat& b)
{
    const support::FormatFields &x = a.fields, &y = b.fields;
    // A plain 16-bit PCM input can match an extensible one with sub-format 1 and 16 valid bits.
    // Bodies under 16 bytes match only each other, because their bits per sample did not come from
    // the chunk.
    const bool sameFields = a.encoding() == b.encoding() && x.channels == y.channels && x.sampleRate == y.sampleRate
        && x.byteRate == y.byteRate && x.blockAlign == y.blockAlign && x.bitsPerSample == y.bitsPerSample
        && (a.fmtSize < kFieldsSize) == (b.fmtSize < kFieldsSize) && a.validBits() == b.validBits();
    // Only two extensible formats both name their speakers and sub-format.
    if (!sameFields || !a.extensible() || !b.extensible())
        return sameFields;
    // Capping at 40 ignores bytes past the GUID, while the size comparison keeps a cut extension
    // apart from one that really holds zeros there.
    return a.extension == b.extension && std::min(a.fmtSize, kExtensionEnd) == std::min(b.fmtSize, kExtensionEnd);
}

FormatText describe(const SampleFormat& format)
{
    if (format.fmtSize < kFieldsSize)
        return {false, "a \"fmt \" chunk of " + std::to_string(format.fmtSize) + " bytes, without bits per sample"};
    // Tested before the encoding is looked up, since encoding() gives 0 here and the text would
    // name a tag the file does not contain.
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

std::string describeInFull(const SampleFormat& format)
{
    std::string text = describe(format).text;
    // The text may be a reason rather than a description; the extension's fields are added to
    // either, provided the sub-format code is present.
    if (!format.extensible() || format.fmtSize < kSubFormatEnd)
        return text;
    char fields[64];
    std::snprintf(fields, sizeof fields, ", %u valid bits, channel mask 0x%X", unsigned {format.validBits()},
        unsigned {format.channelMask()});
    text += fields;
    const unsigned char* tail = &format.extension[kSubFormatEnd - kExtensionStart];
    // The tail is the 14 bytes from index 8 to the extension's end, shown only when the chunk
    // holds them all and they are not standard.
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

} // namespace splicor
