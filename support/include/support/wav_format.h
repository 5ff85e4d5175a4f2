// The WAV format model, one for every reader of WAV files (the join engine,
// the player) and every writer (the joined file's header, the silence file):
// the "fmt " chunk's fields, its encoding with the extensible form resolved
// once, the format codes, and the format in the words messages use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/riff_chunks.h"

namespace support {

// The format codes of a "fmt " chunk's tag, and of an extensible format's
// sub-format (the code its GUID begins with).
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatAlaw = 6;
constexpr std::uint16_t kFormatMulaw = 7;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    // What an extensible format adds after its cbSize field: valid bits (2
    // bytes), channel mask (4) and sub-format GUID (16).
    static constexpr std::size_t kExtensionSize = 22;

    std::uint32_t fmtSize = 16;
    // The 16 bytes from the start of the body, whatever its size (see formatFields).
    FormatFields fields {kFormatPcm, 1, 44100, 88200, 2, 16};
    // An extensible format's extension as far as its chunk holds it, zeros
    // past the chunk's end; all zeros for other formats.
    std::array<unsigned char, kExtensionSize> extension {};
    // The tag, or an extensible format's sub-format (0 when its chunk ends
    // before it).
    std::uint16_t encoding = kFormatPcm;
    // A RIFX file's: its fields, extension and samples are big-endian.
    bool bigEndian = false;

    bool extensible() const { return fields.formatTag == kFormatExtensible; }
    // Whether the body reaches the block alignment (14 bytes): a frame size.
    bool holdsBlockAlign() const;
    // Whether an extensible body reaches its sub-format's code.
    bool holdsSubFormat() const;
    // The bits of each sample that count: all of them, unless an extensible
    // format says fewer.
    std::uint16_t validBits() const;
    std::uint32_t channelMask() const; // 0: no speakers named
};

// The format the fixed output header states: mono, 44100 Hz, 16-bit PCM.
constexpr WavFormat kFixedFormat {};

// The format of the "fmt " chunk the walk found.
WavFormat wavFormatOf(const WaveChunks& chunks);

// The format a converted join writes, for `encoding` kFormatPcm (8, 16, 24 or
// 32 bits), kFormatFloat (32 or 64), kFormatAlaw or kFormatMulaw (8): the
// plain tag for at most 2 channels of at most 16-bit PCM or 32-bit float,
// A-law or mu-law (with a cbSize of 0 after all but PCM); else the extensible
// form, with the valid bits, the speakers sox names for the channel count
// (none for 3, 5 or 7) and the standard sub-format. PCM is laid out as sox
// writes it; the others take the extensible form beyond 2 channels, as that
// form's rules ask, where sox keeps their plain tag. Throws std::invalid_argument for other encodings or sizes, for
// no channels or no rate, and when a frame or the byte rate exceeds what the
// header's fields can state.
WavFormat makeFormat(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);

// The bytes at the end of `dataSize` sample bytes that do not make a whole
// frame (block) of `format`: a file cut short, or a 16-bit data chunk of odd
// length. Nothing when the format states no frame size.
std::uint32_t partialFrameBytes(const WavFormat& format, std::uint64_t dataSize);

// Whether two inputs' samples can share one header: the same encoding, byte
// order, channels, rate, block and sample size, valid bits, and for two
// extensible formats the same speakers and sub-format.
bool sameFormat(const WavFormat& a, const WavFormat& b);

// The format in words, "16000 Hz mono 16-bit PCM" (", big-endian" after it
// for a RIFX file's), or why it cannot be put in words ("format tag 0x0055
// (MPEG Layer 3)"), as `described` says.
struct FormatText {
    bool described;
    std::string text;
};
FormatText describe(const WavFormat& format);

// The words of describe(), with an extensible format's own fields after them
// (", 24 valid bits, channel mask 0x3"), so that two formats that differ
// only there read differently.
std::string describeInFull(const WavFormat& format);

// The name of a sample encoding that has words ("PCM", "float", "A-law",
// "mu-law"); null for any other code.
const char* encodingName(std::uint16_t encoding);

} // namespace support
