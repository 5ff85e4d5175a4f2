// What a join that converts its inputs is asked for: the output format's
// fields (each one not given comes from the header choice), how several
// channels become one, dither, and the resampler's recipe.
#pragma once

#include <cstdint>
#include <optional>

#include "convert/resampler.h"

namespace splicor {

// How an input of several channels becomes mono.
enum class MonoRule {
    Mix, // the average of the channels
    Left, // the first channel
    Right // the second channel
};

struct FormatRequest {
    std::optional<std::uint32_t> rate;
    std::optional<std::uint16_t> channels;
    std::optional<std::uint16_t> bits; // 8, 16, 24 or 32
    bool floatSamples = false; // 32-bit float
};

struct ConversionOptions {
    FormatRequest format;
    MonoRule mono = MonoRule::Mix;
    bool dither = true; // TPDF dither where the resolution drops; else rounding
    ResampleQuality quality = ResampleQuality::VeryHigh;
    // A linear fade in and out at each input's start and end: every input
    // then goes through the stage, those of the output's format too.
    unsigned fadeMs = 0;
    // Whether inputs of another format are converted; if not (a fade alone
    // asks for the stage), they are refused.
    bool convertsOtherFormats = true;
};

} // namespace splicor
