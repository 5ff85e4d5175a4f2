// An input's "fmt " fields, what they say in words, and the fixed format of
// the joined file's header.
#pragma once

#include "support/riff_chunks.h"

#include <array>
#include <cstdint>
#include <string>

namespace splicor {

class Wave;

struct SampleFormat {
    static constexpr std::uint16_t kExtensible = 0xFFFE;
    // What an extensible format adds after its cbSize field: valid bits (2
    // bytes), channel mask (4) and sub-format GUID (16).
    static constexpr std::size_t kExtensionSize = 22;

    std::uint32_t fmtSize = 16;
    support::FormatFields fields {1, 1, 44100, 88200, 2, 16};
    // An extensible format's extension as far as its chunk holds it, zeros
    // past the chunk's end; all zeros for other formats.
    std::array<unsigned char, kExtensionSize> extension {};

    bool extensible() const { return fields.formatTag == kExtensible; }
    // The encoding: the tag, or an extensible format's sub-format (0 when its
    // chunk ends before it).
    std::uint16_t encoding() const;
    // The bits of each sample that count: all of them, unless an extensible
    // format says fewer.
    std::uint16_t validBits() const;
    std::uint32_t channelMask() const; // 0: no speakers named
};

// The format the fixed output header states: mono, 44100 Hz, 16-bit PCM.
constexpr SampleFormat kFixedFormat {};

SampleFormat formatOf(const Wave& wave);

// The bytes at the end of `dataSize` sample bytes that do not make a whole
// frame (block) of `format`: a file cut short, or a 16-bit data chunk of odd
// length. Nothing when the format states no frame size.
std::uint32_t partialFrameBytes(const SampleFormat& format, std::uint32_t dataSize);

// Whether two inputs' samples can share one header: the same encoding,
// channels, rate, block and sample size, valid bits, and for two extensible
// formats the same speakers and sub-format.
bool sameFormat(const SampleFormat& a, const SampleFormat& b);

// The format in words, "16000 Hz mono 16-bit PCM", or why it cannot be put in
// words ("format tag 0x0055"), as `described` says.
struct FormatText {
    bool described;
    std::string text;
};
FormatText describe(const SampleFormat& format);

// The words of describe(), with an extensible format's own fields after them
// (", 24 valid bits, channel mask 0x3"), so that two formats that differ
// only there read differently.
std::string describeInFull(const SampleFormat& format);

} // namespace splicor
