// An input's "fmt " fields, what they say in words, and the fixed format of
// the joined file's header.
#pragma once

#include "support/riff_chunks.h"

#include <cstdint>
#include <string>

namespace splicor {

class Wave;

struct SampleFormat {
    std::uint32_t fmtSize = 16;
    support::FormatFields fields {1, 1, 44100, 88200, 2, 16};
    std::uint16_t subFormat = 0; // an extensible format's encoding, from its extension

    // The encoding: the tag, or an extensible format's sub-format.
    std::uint16_t encoding() const { return fields.formatTag == kExtensible ? subFormat : fields.formatTag; }

    static constexpr std::uint16_t kExtensible = 0xFFFE;
};

// The format the fixed output header states: mono, 44100 Hz, 16-bit PCM.
constexpr SampleFormat kFixedFormat {};

SampleFormat formatOf(const Wave& wave);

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
