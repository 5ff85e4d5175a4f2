/*
 * Settles the output's format, then walks the inputs in join order, marking each as copied or
 * converted and adding up the joined size. The format starts from the fixed header's or the first
 * input's; it is kept as it stands or rebuilt with the requested fields. An input that cannot take
 * part ends the planning with an exception, so a returned plan covers them all. The plan must hold
 * at least one input, as its front is read unconditionally.
 */
#include "convert/conversion_plan.h"

#include <stdexcept>

#include "convert/input_converter.h"
#include "convert/sample_codec.h"
#include "support/file_error.h"
#include "support/wav_header.h"

namespace splicor {

namespace {

// The first input's own format, written by the conversion as it stands.
ConversionPlan keptFirstFormat(const JoinPlan& plan)
{
    const PlannedInput& first = plan.inputs.front();
    ConversionPlan conversion;
    conversion.output = first.format;
    conversion.output.bigEndian = false;
    // The first input's own chunk body can be reused only when it is there and describes
    // little-endian samples. Otherwise a new one is built, its width rounded up to whole bytes:
    // 12-bit samples take 2 bytes and are written as 16-bit.
    if (first.format.bigEndian || !plan.firstFmtBody) {
        const support::FormatFields& fields = first.format.fields;
        conversion.output = support::makeFormat(first.format.encoding, fields.channels, fields.sampleRate,
            static_cast<std::uint16_t>(layoutOf(first.format, false).bytes * 8));
        conversion.fmtBody = support::fmtBodyOf(conversion.output);
    } else {
        conversion.fmtBody = *plan.firstFmtBody;
    }
    return conversion;
}

// The base's fields with those asked for in their place.
ConversionPlan askedFormat(const support::WavFormat& base, const FormatRequest& asked)
{
    const SampleLayout layout = layoutOf(base, false);
    std::uint16_t encoding = base.encoding;
    auto bits = static_cast<std::uint16_t>(layout.bytes * 8);
    // Float wins over a requested width. A width alone means PCM, so an A-law base asked for 16
    // bits becomes 16-bit PCM; with neither, the base keeps its encoding.
    if (asked.floatSamples) {
        encoding = support::kFormatFloat;
        bits = 32;
    } else if (asked.bits) {
        encoding = support::kFormatPcm;
        bits = *asked.bits;
    }
    ConversionPlan conversion;
    conversion.output = support::makeFormat(
        encoding, asked.channels.value_or(base.fields.channels), asked.rate.value_or(base.fields.sampleRate), bits);
    conversion.fmtBody = support::fmtBodyOf(conversion.output);
    return conversion;
}

bool formatAsked(const FormatRequest& asked)
{
    return asked.rate || asked.channels || asked.bits || asked.floatSamples;
}

} // namespace

std::uint64_t convertedFrames(const PlannedInput& input, const support::WavFormat& output)
{
    // The division drops a trailing part of a frame and needs a blockAlign above zero.
    // planConversion calls this after refusal() has passed, which ensures that.
    return InputConverter::outputFrames(input.dataSize / input.format.fields.blockAlign, input.format, output);
}

ConversionPlan planConversion(const JoinPlan& plan, HeaderChoice header, const ConversionOptions& options)
{
    const PlannedInput& first = plan.inputs.front();
    const support::WavFormat& base = header == HeaderChoice::Fixed ? support::kFixedFormat : first.format;
    // Compared with itself, the first input can fail only on its encoding, its frame size or a
    // channel count of zero. Checking before the output format is derived from it puts the file's
    // name in the error.
    if (header == HeaderChoice::First) {
        // The first input's format is what every other input becomes.
        if (const auto reason = InputConverter::refusal(first.format, first.format))
            throw support::FileError(first.path, *reason);
    }
    ConversionPlan conversion = formatAsked(options.format) ? askedFormat(base, options.format)
        : header == HeaderChoice::First                     ? keptFirstFormat(plan)
                                                            : askedFormat(base, FormatRequest {});
    conversion.options = options;
    conversion.copied.reserve(plan.inputs.size());
    for (const PlannedInput& input : plan.inputs) {
        const bool sameFormat = support::sameFormat(input.format, conversion.output);
        const bool copied = sameFormat && options.fadeMs == 0;
        conversion.copied.push_back(copied);
        if (copied) {
            conversion.joinedSize += input.dataSize;
            continue;
        }
        if (!sameFormat && !options.convertsOtherFormats)
            throw support::FileError(input.path,
                "its format (" + support::describe(input.format).text + ") is not the output's ("
                    + support::describe(conversion.output).text
                    + "): a fade needs every input in the output's format, or a conversion");
        if (const auto reason = InputConverter::refusal(input.format, conversion.output))
            throw support::FileError(input.path, *reason);
        // Counted from the output frames, not scaled from the input's bytes: one second of 44.1
        // kHz input becomes 48000 frames at 48 kHz, or 192000 bytes in 16-bit stereo.
        conversion.joinedSize += convertedFrames(input, conversion.output) * conversion.output.fields.blockAlign;
    }
    return conversion;
}

} // namespace splicor
