/*
 * Pulls one input through decoding, channel mapping, resampling, fading and encoding in blocks.
 * convert() reads and decodes; resample() then calls encode() directly or feeds the Resampler,
 * whose sink calls encode(). Encoded bytes gather in encoded_ until handOn() passes them to the
 * caller's sink. Fades are placed by output frame, with framesDone_ as the running position.
 * Formats should have passed refusal() first, and a converter that resamples serves one input,
 * since its resampler's counts are not reset.
 */
#include "convert/input_converter.h"

#include <algorithm>
#include <cerrno>

#include "support/file_error.h"

namespace splicor {

namespace {

constexpr std::size_t kInputBlockBytes = 256 * 1024;

SampleLayout layoutOf(const support::WavFormat& format)
{
    // The qualification is needed: inside this namespace the one-argument overload hides the
    // two-argument one.
    return splicor::layoutOf(format, format.bigEndian);
}

// The bits a sample resolves: an integer's valid bits (12-bit samples in a
// 16-bit container hold 12), float's mantissa, G.711's 16-bit source. None
// (0) for float output, which quantises nothing.
unsigned resolution(const support::WavFormat& format)
{
    switch (layoutOf(format).kind) {
    case SampleKind::Pcm:
        return format.validBits() != 0 ? std::min<unsigned>(format.validBits(), format.fields.bitsPerSample)
                                       : format.fields.bitsPerSample;
    case SampleKind::Float:
        return format.fields.bitsPerSample == 64 ? 53 : 24;
    case SampleKind::Alaw:
    case SampleKind::Mulaw:
        return 16;
    }
    return 0;
}

// Dither belongs where the resolution drops: fewer bits, or float to integer.
bool resolutionDrops(const support::WavFormat& input, const support::WavFormat& output)
{
    if (layoutOf(output).kind == SampleKind::Float)
        return false;
    // 24-bit to 16-bit is a drop, 16-bit to 24-bit is not. Float input counts as a drop for any
    // integer output, even 32-bit, where comparing 24 bits with 32 would say otherwise.
    return layoutOf(input).kind == SampleKind::Float || resolution(input) > resolution(output);
}

std::string channelCount(unsigned channels)
{
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels");
}

} // namespace

std::optional<std::string> InputConverter::refusal(const support::WavFormat& input, const support::WavFormat& output)
{
    const support::FormatText text = support::describe(input);
    if (!text.described || !decodable(layoutOf(input)))
        return "cannot convert its format (" + text.text
            + "): only PCM of 8 to 32 bits, 32- or 64-bit float, A-law and mu-law samples convert";
    const SampleLayout layout = layoutOf(input);
    // The decoder steps by sample size times channels, so padding inside a frame would shift every
    // later sample. Stereo 24-bit needs frames of 6 bytes; 8 is refused.
    if (input.fields.blockAlign != layout.bytes * layout.channels)
        return "cannot convert its frames: their size of " + std::to_string(input.fields.blockAlign)
            + " bytes is not its channels times its sample size (" + std::to_string(layout.bytes * layout.channels)
            + " bytes)";
    const unsigned from = input.fields.channels, to = output.fields.channels;
    if (!ChannelMap::supports(from, to))
        return "cannot convert " + channelCount(from) + " to " + std::to_string(to)
            + ": only mono converts to or from other channel counts";
    return std::nullopt;
}

std::uint64_t InputConverter::outputFrames(
    std::uint64_t frames, const support::WavFormat& input, const support::WavFormat& output)
{
    return Resampler::outputLength(frames, input.fields.sampleRate, output.fields.sampleRate);
}

InputConverter::InputConverter(const support::WavFormat& input, const support::WavFormat& output,
    const ConversionOptions& options, std::uint64_t seed)
    : inputLayout_(layoutOf(input)), channels_(input.fields.channels, output.fields.channels, options.mono),
      mapFirst_(output.fields.channels < input.fields.channels),
      encoder_(layoutOf(output), options.dither && resolutionDrops(input, output), seed), fadeMs_(options.fadeMs),
      outputRate_(output.fields.sampleRate), outputChannels_(output.fields.channels),
      inputRate_(input.fields.sampleRate)
{
    const std::size_t frameBytes = std::size_t {inputLayout_.bytes} * inputLayout_.channels;
    // Whole frames only, so that no read splits one: with 6-byte frames a block is 43690 frames,
    // or 262140 bytes. A frame larger than the block size still gets a block of one.
    inputBlockBytes_ = std::max<std::size_t>(1, kInputBlockBytes / frameBytes) * frameBytes;
    // The smaller channel count is right on both paths: a reduction has already happened before
    // this stage, and an increase comes after it in encode(). The callback holds `this`, so the
    // object must stay where it was built.
    if (input.fields.sampleRate != output.fields.sampleRate)
        resampler_ = std::make_unique<Resampler>(input.fields.sampleRate, output.fields.sampleRate,
            std::min(channels_.from(), channels_.to()), options.quality,
            [this](std::span<const float> frames) { encode(frames); });
}

InputConverter::~InputConverter() = default;

void InputConverter::convert(
    const support::ByteSource& source, std::uint64_t offset, std::uint64_t size, const Sink& sink)
{
    sink_ = &sink;
    raw_.resize(inputBlockBytes_);
    const std::size_t frameBytes = std::size_t {inputLayout_.bytes} * inputLayout_.channels;
    // The output length has to be known before the first block, because the fade-out is placed by
    // counting back from it.
    totalFrames_ = Resampler::outputLength(size / frameBytes, inputRate_, outputRate_);
    // Each ramp at most half the input, so that a short one fades in and out.
    fadeFrames_ = std::min<std::uint64_t>((std::uint64_t {fadeMs_} * outputRate_ + 500) / 1000, totalFrames_ / 2);
    framesDone_ = 0;
    for (std::uint64_t done = 0; done < size;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(inputBlockBytes_, size - done));
        const std::size_t got = source.readAt(offset + done, std::span(raw_.data(), want));
        if (got < want)
            throw support::FileError(source.name(), "cannot read: the file became shorter during the join", EIO);
        done += got;
        // decodeFrames() appends, so the previous block must go first.
        decoded_.clear();
        decodeFrames(inputLayout_, std::span<const unsigned char>(raw_.data(), got), decoded_);
        if (mapFirst_) {
            channels_.map(decoded_, mappedBefore_);
            resample(mappedBefore_);
        } else {
            resample(decoded_);
        }
    }
    // Draining the filter sends its last frames through encode(), so it has to come before the
    // final handOn().
    if (resampler_)
        resampler_->finish();
    handOn(true);
    sink_ = nullptr;
}

void InputConverter::resample(std::span<const float> frames)
{
    if (resampler_)
        resampler_->write(frames);
    else
        encode(frames);
}

void InputConverter::encode(std::span<const float> frames)
{
    if (!mapFirst_ && !channels_.changesNothing()) {
        channels_.map(frames, mappedAfter_);
        frames = mappedAfter_;
    }
    // The encoder appends to encoded_, letting small blocks build up. framesDone_ moves on only
    // afterwards, since faded() reads it as the position of this block's first frame.
    encoder_.encode(fadeFrames_ > 0 ? faded(frames) : frames, encoded_);
    framesDone_ += frames.size() / outputChannels_;
    handOn(false);
}

std::span<const float> InputConverter::faded(std::span<const float> frames)
{
    const std::uint64_t count = frames.size() / outputChannels_;
    const std::uint64_t fadeOutStart = totalFrames_ - fadeFrames_;
    if (framesDone_ >= fadeFrames_ && framesDone_ + count <= fadeOutStart)
        return frames; // the middle, untouched
    fadedFrames_.assign(frames.begin(), frames.end());
    // With ramps of 4 frames in a total of 10, frames 0 to 3 get gains 0, 0.25, 0.5 and 0.75,
    // frames 4 and 5 stay as they are, and frames 6 to 9 get 0.75, 0.5, 0.25 and 0.
    const double ramp = static_cast<double>(fadeFrames_);
    for (std::uint64_t f = 0; f < count; ++f) {
        const std::uint64_t at = framesDone_ + f;
        double gain = 1.0;
        if (at < fadeFrames_)
            gain = static_cast<double>(at) / ramp; // from silence at the first frame
        else if (at >= fadeOutStart)
            gain = static_cast<double>(totalFrames_ - 1 - at) / ramp; // to silence at the last
        if (gain == 1.0)
            continue;
        for (unsigned c = 0; c < outputChannels_; ++c)
            fadedFrames_[f * outputChannels_ + c] = static_cast<float>(fadedFrames_[f * outputChannels_ + c] * gain);
    }
    return fadedFrames_;
}

void InputConverter::handOn(bool all)
{
    // The block size is a threshold, not a cap: a block may exceed it by what the last encode()
    // added. The sink must finish with the bytes before it returns, as the buffer is then cleared
    // for reuse.
    if (encoded_.empty() || (!all && encoded_.size() < kOutputBlockBytes))
        return;
    (*sink_)(encoded_);
    encoded_.clear();
}

} // namespace splicor
