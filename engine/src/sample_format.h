// An input's "fmt " fields, what they say in words, and the fixed format of
// the joined file's header.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace splicor {

class Wave;

struct SampleFormat {
    std::int32_t fmtSize = 16;
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint32_t byteRate = 88200;
    std::uint16_t blockAlign = 2;
    std::uint16_t bitsPerSample = 16;
    std::uint16_t subFormat = 0; // an extensible format's encoding, from its extension

    // The encoding: the tag, or an extensible format's sub-format.
    std::uint16_t encoding() const { return formatTag == kExtensible ? subFormat : formatTag; }

    static constexpr std::uint16_t kExtensible = 0xFFFE;
};

// The format the fixed output header states: mono, 44100 Hz, 16-bit PCM.
constexpr SampleFormat kFixedFormat {};

SampleFormat formatOf(const Wave& wave);

// The 16 bytes of a "fmt " body that hold the format's fields.
std::array<unsigned char, 16> formatFields(const SampleFormat& format);

// Whether two inputs' samples can share one header: the same encoding,
// channels, rate, block and sample size.
bool sameFormat(const SampleFormat& a, const SampleFormat& b);

// The format in words, "16000 Hz mono 16-bit PCM", or why it cannot be put in
// words ("format tag 0x0055"), as `described` says.
struct FormatText {
    bool described;
    std::string text;
};
FormatText describe(const SampleFormat& format);

} // namespace splicor
