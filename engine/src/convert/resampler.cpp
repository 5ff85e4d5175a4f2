/*
 * Drives a libsoxr stream and holds its output to an exact length. write() may be called
 * repeatedly, then finish() once; both fill block_ and pass it through emit(), which counts the
 * frames handed on and cuts off those beyond the rounded length. finish() also fills up a
 * shortfall.
 */
#include "convert/resampler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <soxr.h>

namespace splicor {

namespace {
constexpr std::size_t kBlockSamples = 16384;
} // namespace

// In whole numbers: the remainder times `to` stays below 2^64, as both are
// below 2^32.
std::uint64_t Resampler::outputLength(std::uint64_t frames, std::uint32_t from, std::uint32_t to)
{
    if (from == to)
        return frames;
    // For 100 frames from 44100 to 48000, scaledRest is 4800000, giving 108 with remainder 37200.
    // That is no less than the 6900 still lacking to a whole frame, so the result is 109. Unless
    // the rates are equal, `from` must not be zero.
    const std::uint64_t scaledRest = frames % from * to;
    const std::uint64_t remainder = scaledRest % from;
    return frames / from * to + scaledRest / from + (remainder >= from - remainder ? 1 : 0);
}

void Resampler::SoxrDeleter::operator()(soxr* resampler) const
{
    soxr_delete(resampler);
}

Resampler::Resampler(
    std::uint32_t inputRate, std::uint32_t outputRate, unsigned channels, ResampleQuality quality, Sink sink)
    : inputRate_(inputRate), outputRate_(outputRate), channels_(channels), sink_(std::move(sink)), blockFrames_(0)
{
    if (channels == 0)
        throw std::invalid_argument("cannot resample: no channels");
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t recipe = soxr_quality_spec(quality == ResampleQuality::High ? SOXR_HQ : SOXR_VHQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1); // the join's one thread
    soxr_error_t error = nullptr;
    soxr_.reset(soxr_create(inputRate, outputRate, channels, &error, &io, &recipe, &runtime));
    check(error);
    // Stereo gets blocks of 8192 frames; above 64 channels the floor of 256 frames takes over.
    blockFrames_ = std::max<std::size_t>(256, kBlockSamples / channels);
    block_.resize(blockFrames_ * channels);
}

Resampler::~Resampler() = default;

void Resampler::check(const char* error) const
{
    if (error)
        throw std::runtime_error("cannot resample from " + std::to_string(inputRate_) + " Hz to "
            + std::to_string(outputRate_) + " Hz: " + error);
}

void Resampler::write(std::span<const float> frames)
{
    if (frames.size() % channels_ != 0)
        throw std::invalid_argument("cannot resample: a part of a frame");
    const float* next = frames.data();
    std::size_t left = frames.size() / channels_;
    // Counted before the loop, because emit() derives its limit from framesIn_ and must allow for
    // the frames of this call.
    framesIn_ += left;
    // libsoxr takes no more input per call than fits the output block.
    while (left > 0) {
        std::size_t taken = 0;
        std::size_t made = 0;
        // A call may take only part of the input, or make nothing while the filter fills, so the
        // loop advances by what was taken.
        check(soxr_process(soxr_.get(), next, left, &taken, block_.data(), blockFrames_, &made));
        next += taken * channels_;
        left -= taken;
        emit(made);
    }
}

void Resampler::finish()
{
    for (;;) {
        std::size_t made = 0;
        // A null input tells libsoxr that the input has ended; the calls repeat until it has
        // nothing left to give.
        check(soxr_process(soxr_.get(), nullptr, 0, nullptr, block_.data(), blockFrames_, &made));
        if (made == 0)
            break;
        emit(made);
    }
    // libsoxr rounds the length in floating point: silence makes up a frame it
    // left out.
    std::fill(block_.begin(), block_.end(), 0.0f);
    // Asks for full blocks of silence and leaves emit() to trim the last one to the exact length.
    while (framesOut_ < outputLength(framesIn_, inputRate_, outputRate_))
        emit(blockFrames_);
}

void Resampler::emit(std::size_t frames)
{
    // Cannot wrap below zero: framesIn_ only grows, and framesOut_ is held to this same limit on
    // each call.
    const std::uint64_t room = outputLength(framesIn_, inputRate_, outputRate_) - framesOut_;
    const auto handed = static_cast<std::size_t>(std::min<std::uint64_t>(frames, room));
    if (handed == 0)
        return;
    framesOut_ += handed;
    sink_(std::span<const float>(block_.data(), handed * channels_));
}

} // namespace splicor
