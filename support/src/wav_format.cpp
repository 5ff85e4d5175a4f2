/*
 * Turns the "fmt " chunk of a wave file into a WavFormat, builds such a value for output, and
 * compares or describes two origins of it alike. The real encoding is kept apart from the format
 * tag, because an extensible format names it in its sub-format GUID. The extension stays as raw
 * bytes in the file's own byte order, so code that reads it needs the bigEndian flag. The chunk's
 * size is kept too, and tells which of the fields were really there.
 */
#include "support/wav_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "support/little_endian.h"

namespace support {

namespace {
// Tag, channels, rate, byte rate and block align take 2 + 2 + 4 + 4 + 2 = 14 bytes, so a chunk can
// state its frame size and still lack the bits per sample.
constexpr std::uint32_t kBlockAlignEnd = 14;
constexpr std::uint32_t kExtensionStart = kFormatFieldsSize + 2; // after cbSize
constexpr std::uint32_t kExtensionEnd = kExtensionStart + WavFormat::kExtensionSize;
// Where each field of the extension ends, counted from the body's start.
constexpr std::uint32_t kValidBitsEnd = kExtensionStart + 2;
constexpr std::uint32_t kChannelMaskEnd = kValidBitsEnd + 4;
constexpr std::uint32_t kSubFormatEnd = kChannelMaskEnd + 2; // the code the GUID begins with
// The plain fields take 16 bytes, so the extension starts at 18 and the mask ends at 24: the GUID
// begins at byte 6 of the extension array, after 2 bytes of valid bits and 4 of mask.
constexpr std::uint32_t kGuidStart = kChannelMaskEnd - kExtensionStart; // in the extension
constexpr std::size_t kGuidSize = 16;
// The rest of every standard sub-format GUID, after its code.
constexpr unsigned char kStandardGuidTail[]
    = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

static_assert(kExtensionEnd <= kFormatHeadSize, "the walk reads the whole extension");
// standardGuid copies the tail right behind a two-byte code, so the two must fill the GUID
// exactly: 2 + 14 = 16.
static_assert(2 + sizeof kStandardGuidTail == kGuidSize);

// The formats joined files do not decode, by the names users know them by.
struct TagName {
    // Both ends belong to the range: 0x0160 and 0x0161 both read as WMA.
    std::uint16_t first, last; // a range of tags with one name
    const char* name;
};
constexpr TagName kTagNames[] = {
    {0x0002, 0x0002, "MS ADPCM"},
    {0x0011, 0x0011, "IMA ADPCM"},
    {0x0031, 0x0031, "GSM 6.10"},
    {0x0040, 0x0040, "G.721 ADPCM"},
    {0x0050, 0x0050, "MPEG"},
    {0x0055, 0x0055, "MPEG Layer 3"},
    {0x0064, 0x0064, "G.726 ADPCM"},
    {0x00FF, 0x00FF, "AAC"},
    {0x0160, 0x0161, "WMA"},
    {0x0162, 0x0162, "WMA Pro"},
    {0x0163, 0x0163, "WMA Lossless"},
    {0x1610, 0x1610, "AAC"},
    {0x2000, 0x2000, "AC-3"},
    {0x674F, 0x6751, "Vorbis"},
    {0x676F, 0x6771, "Vorbis"},
    {0xF1AC, 0xF1AC, "FLAC"},
};

// The speakers sox names for each channel count (none for others): mono is
// front centre; stereo front left and right; quad adds the back pair; 5.1
// and 7.1 the centre, the low-frequency channel and, for 7.1, the side pair.
std::uint32_t speakersFor(std::uint16_t channels)
{
    // Each mask sets as many bits as there are channels: 0x33 sets bits 0, 1, 4 and 5 for four,
    // and 0x63F adds bits 9 and 10 to the six of 0x3F. A count such as 3 gets 0, which assigns no
    // speakers.
    switch (channels) {
    case 1:
        return 0x4;
    case 2:
        return 0x3;
    case 4:
        return 0x33;
    case 6:
        return 0x3F;
    case 8:
        return 0x63F;
    default:
        return 0;
    }
}

// Gives the tag in hexadecimal, followed by its name if a range in kTagNames covers it: 0x0161
// becomes "format tag 0x0161 (WMA)", an unlisted tag stays bare.
std::string tagText(std::uint16_t tag)
{
    char text[32];
    std::snprintf(text, sizeof text, "format tag 0x%04X", tag);
    const auto named = std::find_if(std::begin(kTagNames), std::end(kTagNames),
        [tag](const TagName& entry) { return tag >= entry.first && tag <= entry.last; });
    return named == std::end(kTagNames) ? text : std::string(text) + " (" + named->name + ")";
}

// The code a sub-format GUID begins with: the low half of its first field,
// 32 bits in the file's byte order.
std::uint16_t subFormatCode(const unsigned char* guid, bool bigEndian)
{
    // For code 1 the first field is 01 00 00 00 in a little-endian file and 00 00 00 01 in a
    // big-endian one, where the low half therefore starts at byte 2.
    return bigEndian ? readBe16(guid + 2) : readLe16(guid);
}

// The standard sub-format GUID for `code`, as a file of that byte order holds
// it: a big-endian file holds its first three fields (4, 2 and 2 bytes) the
// other way round.
std::array<unsigned char, kGuidSize> standardGuid(std::uint16_t code, bool bigEndian)
{
    std::array<unsigned char, kGuidSize> guid {};
    // The GUID is laid out little-endian first and then turned field by field: code 1 gives 01 00
    // 00 00, 00 00, 10 00, which becomes 00 00 00 01, 00 00, 00 10. The last eight bytes are
    // single bytes and stay put in either order.
    writeLe16(guid.data(), code);
    std::memcpy(guid.data() + 2, kStandardGuidTail, sizeof kStandardGuidTail);
    if (bigEndian) {
        std::reverse(guid.begin(), guid.begin() + 4);
        std::reverse(guid.begin() + 4, guid.begin() + 6);
        std::reverse(guid.begin() + 6, guid.begin() + 8);
    }
    return guid;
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

// Gives null for any encoding but these four; describe takes that null as the sign of a format to
// refuse.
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

bool WavFormat::holdsBlockAlign() const
{
    return fmtSize >= kBlockAlignEnd;
}

// Counting from 16 bytes of plain fields, a little-endian chunk needs 26 bytes for this and a
// big-endian one 28.
bool WavFormat::holdsSubFormat() const
{
    // A big-endian GUID's code is in its third and fourth bytes.
    return extensible() && fmtSize >= kSubFormatEnd + (bigEndian ? 2 : 0);
}

// A format without an extension counts its full sample size as valid, which lets sameFormat
// compare a plain format with an extensible one.
std::uint16_t WavFormat::validBits() const
{
    if (!extensible())
        return fields.bitsPerSample;
    return read16(&extension[0], bigEndian);
}

// Reads the extension without a check, so the result means something only for an extensible chunk
// long enough to hold the mask; describeInFull asks holdsSubFormat first.
std::uint32_t WavFormat::channelMask() const
{
    return read32(&extension[kValidBitsEnd - kExtensionStart], bigEndian);
}

WavFormat wavFormatOf(const WaveChunks& chunks)
{
    // A "fmt " chunk lies wholly inside the file, its size a 32-bit field.
    WavFormat format {static_cast<std::uint32_t>(chunks.format.size), formatFields(chunks)};
    // The byte order has to be set before the sub-format is looked at: both holdsSubFormat and
    // subFormatCode choose their offsets by it.
    format.bigEndian = chunks.form == RiffForm::Rifx;
    format.encoding = format.fields.formatTag;
    if (!format.extensible())
        return format;
    if (format.fmtSize > kExtensionStart) {
        // Copies what the chunk really holds and no more than the array takes: a 26-byte chunk
        // gives 8 bytes, a 60-byte one gives 22.
        const std::uint32_t held = std::min(format.fmtSize, kExtensionEnd) - kExtensionStart;
        std::memcpy(format.extension.data(), chunks.formatHead.data() + kExtensionStart, held);
    }
    // A chunk cut off before its sub-format gets encoding 0, and describe reports the missing
    // sub-format before it would look that 0 up.
    format.encoding = format.holdsSubFormat() ? subFormatCode(&format.extension[kGuidStart], format.bigEndian) : 0;
    return format;
}

// Throws std::invalid_argument for a combination that cannot be written, so a returned format has
// consistent fields. The extension, where one is needed, is filled in little-endian order.
WavFormat makeFormat(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    const bool pcm = encoding == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = encoding == kFormatFloat && (bits == 32 || bits == 64);
    const bool companded = (encoding == kFormatAlaw || encoding == kFormatMulaw) && bits == 8;
    if (!pcm && !floating && !companded)
        throw std::invalid_argument(tagText(encoding) + " of " + std::to_string(bits) + " bits is not written");
    if (channels == 0 || rate == 0)
        throw std::invalid_argument("a format needs channels and a sample rate");
    const std::uint32_t blockAlign = std::uint32_t {channels} * (bits / 8);
    // The product is taken in 64 bits so that the check below sees an overflow instead of a
    // wrapped value. Stereo 24-bit samples at 48000 Hz give frames of 6 bytes and 288000 bytes a
    // second.
    const std::uint64_t byteRate = std::uint64_t {rate} * blockAlign;
    if (blockAlign > 0xFFFF || byteRate > 0xFFFFFFFF)
        throw std::invalid_argument("cannot write " + std::to_string(rate) + " Hz " + channelWords(channels) + " "
            + std::to_string(bits) + "-bit samples: their frame size or byte rate exceeds what a WAV header can state");

    WavFormat format;
    format.encoding = encoding;
    format.fields = {
        encoding, channels, rate, static_cast<std::uint32_t>(byteRate), static_cast<std::uint16_t>(blockAlign), bits};
    // Mono and stereo stay plain for PCM up to 16 bits and for the other encodings up to 32. So
    // 24-bit PCM becomes extensible even in mono, as does 64-bit float.
    const bool plain = channels <= 2 && (encoding == kFormatPcm ? bits <= 16 : bits <= 32);
    if (plain) {
        // PCM ends after the plain fields; the other encodings add the two-byte extension size,
        // which fmtBodyOf then writes as 0.
        format.fmtSize = encoding == kFormatPcm ? kFormatFieldsSize : kExtensionStart;
        return format;
    }
    format.fmtSize = kExtensionEnd;
    // Only the tag in the header changes here: format.encoding keeps the real encoding, which also
    // goes into the GUID below.
    format.fields.formatTag = kFormatExtensible;
    unsigned char* extension = format.extension.data();
    writeLe16(extension, bits);
    writeLe32(extension + kValidBitsEnd - kExtensionStart, speakersFor(channels));
    const auto guid = standardGuid(encoding, false);
    std::memcpy(extension + kGuidStart, guid.data(), guid.size());
    return format;
}

// Gives the bytes left over after the last whole frame: 10 bytes of 4-byte frames leave 2. A frame
// size that is missing, 0 or 1 gives 0, which also avoids a division by zero.
std::uint32_t partialFrameBytes(const WavFormat& format, std::uint64_t dataSize)
{
    const std::uint32_t frame = format.holdsBlockAlign() ? format.fields.blockAlign : 0;
    return frame > 1 ? static_cast<std::uint32_t>(dataSize % frame) : 0;
}

bool sameFormat(const WavFormat& a, const WavFormat& b)
{
    const FormatFields &x = a.fields, &y = b.fields;
    // Chunk sizes are compared just for whether bits per sample are present, so a 16-byte and an
    // 18-byte chunk with equal fields match.
    const bool sameFields = a.encoding == b.encoding && a.bigEndian == b.bigEndian && x.channels == y.channels
        && x.sampleRate == y.sampleRate && x.byteRate == y.byteRate && x.blockAlign == y.blockAlign
        && x.bitsPerSample == y.bitsPerSample && (a.fmtSize < kFormatFieldsSize) == (b.fmtSize < kFormatFieldsSize)
        && a.validBits() == b.validBits();
    // Only two extensible formats both name their speakers and sub-format.
    if (!sameFields || !a.extensible() || !b.extensible())
        return sameFields;
    // Sizes are capped at the extension's end: whatever a longer chunk holds after it makes no
    // difference, while an extension cut short differs from a whole one.
    return a.extension == b.extension && std::min(a.fmtSize, kExtensionEnd) == std::min(b.fmtSize, kExtensionEnd);
}

// The order of the checks matters: each one makes sure that the fields the next ones use were in
// the chunk. A usable format reads like "44100 Hz stereo 16-bit PCM"; a refused one gives false
// and the reason.
FormatText describe(const WavFormat& format)
{
    if (format.fmtSize < kFormatFieldsSize)
        return {false, "a \"fmt \" chunk of " + std::to_string(format.fmtSize) + " bytes, without bits per sample"};
    if (format.extensible() && !format.holdsSubFormat())
        return {false, "an extensible format without its sub-format"};
    const char* encoding = encodingName(format.encoding);
    if (encoding == nullptr)
        return {false, tagText(format.encoding)};
    const FormatFields& fields = format.fields;
    if (fields.channels == 0 || fields.sampleRate == 0 || fields.bitsPerSample == 0)
        return {false, "no channels, rate or sample size"};
    return {true,
        std::to_string(fields.sampleRate) + " Hz " + channelWords(fields.channels) + " "
            + std::to_string(fields.bitsPerSample) + "-bit " + encoding + (format.bigEndian ? ", big-endian" : "")};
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
    const unsigned char* guid = &format.extension[kGuidStart];
    const unsigned char* tail = guid + 2;
    const auto standard = standardGuid(subFormatCode(guid, format.bigEndian), format.bigEndian);
    // The comparison needs the whole GUID, since missing bytes would look like a difference. The
    // standard one is built from the file's own code, so a mismatch must come from the other
    // bytes.
    if (format.fmtSize >= kExtensionEnd && std::memcmp(guid, standard.data(), kGuidSize) != 0) {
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
