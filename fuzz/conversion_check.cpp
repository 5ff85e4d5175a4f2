/*
 * Reads fuzz bytes as a WAV file in memory, lets the last byte choose the target format and the
 * first byte the options, and converts the samples while counting the output. Inputs refused by
 * the reader, the format builder or the converter return early, as do those that would cost too
 * much. After that, an exception, a block with part of a frame, or a total other than the planned
 * one aborts the process.
 */
#include "conversion_check.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "convert/input_converter.h"
#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/wav_format.h"
#include "wave.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "wave_fuzzer: conversion: %s %s\n", what, detail.c_str());
    std::abort();
}

// Beyond these the output grows past what a fuzzing run can afford; the
// resampler's length rule is the same at any ratio.
constexpr std::uint64_t kMostOutputFrames = 1 << 18;
constexpr std::uint32_t kMostRatio = 64;

// The output format the input's last bytes choose.
support::WavFormat targetFor(const std::uint8_t* data, std::size_t size, const support::WavFormat& input)
{
    // Bits 3 and 4 choose the PCM depth, bit 5 selects float instead, bit 6 keeps the input's
    // channels, and otherwise bit 7 gives one or two. For example, 0x90 is 144, so 144 % 6 picks
    // 8000 Hz, with stereo 24-bit PCM.
    const unsigned pick = size > 0 ? data[size - 1] : 0;
    constexpr std::uint32_t rates[] = {8000, 22050, 44100, 48000, 96000, 0};
    constexpr std::uint16_t bits[] = {8, 16, 24, 32};
    std::uint32_t rate = rates[pick % 6];
    if (rate == 0)
        rate = input.fields.sampleRate; // no resampling
    const std::uint16_t channels = pick & 0x40 ? input.fields.channels : static_cast<std::uint16_t>(1 + (pick >> 7));
    if (pick & 0x20)
        return support::makeFormat(support::kFormatFloat, channels, rate, 32);
    return support::makeFormat(support::kFormatPcm, channels, rate, bits[(pick >> 3) & 3]);
}

} // namespace

void checkConversion(const std::uint8_t* data, std::size_t size)
{
    const support::MemorySource source("in.wav", {data, size});
    std::optional<splicor::Wave> wave;
    try {
        wave.emplace(source, support::AcceptedForms {.rf64 = true, .rifx = true});
    } catch (const support::FileError&) {
        return; // refusals are the reader's half
    }
    const support::WavFormat& input = wave->format;
    support::WavFormat output;
    try {
        output = targetFor(data, size, input);
    } catch (const std::invalid_argument&) {
        return; // a channel count whose frames do not fit a WAV header
    }
    if (splicor::InputConverter::refusal(input, output))
        return;
    const std::uint32_t from = input.fields.sampleRate, to = output.fields.sampleRate;
    // Whichever rate is larger, one of the quotients holds the ratio: 1000 Hz to 96000 Hz gives 96
    // and is skipped.
    if (from / to > kMostRatio || to / from > kMostRatio)
        return;
    const std::uint64_t whole = wave->dataSize - support::partialFrameBytes(input, wave->dataSize);
    const std::uint64_t frames = splicor::InputConverter::outputFrames(whole / input.fields.blockAlign, input, output);
    if (frames > kMostOutputFrames)
        return;

    splicor::ConversionOptions options;
    // data[0] exists here, because an empty input was already refused while building the Wave.
    options.quality = (data[0] & 1) ? splicor::ResampleQuality::High : splicor::ResampleQuality::VeryHigh;
    options.dither = (data[0] & 2) != 0;
    std::uint64_t bytes = 0;
    try {
        splicor::InputConverter converter(input, output, options, size);
        converter.convert(source, wave->dataOffset, whole, [&](std::span<const unsigned char> block) {
            // fail() aborts instead of throwing, so the catch below cannot take this for a
            // conversion error.
            if (block.size() % output.fields.blockAlign != 0)
                fail("a block of part of a frame");
            bytes += block.size();
        });
    } catch (const std::exception& error) {
        fail("a conversion the plan allowed failed:", error.what());
    }
    if (bytes != frames * output.fields.blockAlign)
        fail("wrong length", std::to_string(bytes) + " for " + std::to_string(frames) + " frames");
}
