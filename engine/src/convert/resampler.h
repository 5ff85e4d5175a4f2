// Sample-rate conversion of one input's frames (interleaved 32-bit float), on
// libsoxr. Each input gets a Resampler of its own, so that the filter carries
// nothing of one input's end into the next one's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct soxr; // libsoxr's resampler (soxr_t), kept out of this header

namespace splicor {

enum class ResampleQuality {
    High, // libsoxr's SOXR_HQ: 20-bit precision
    VeryHigh // SOXR_VHQ: 28-bit precision
};

class Resampler {
public:
    // Takes the converted frames, interleaved, a block at a time.
    using Sink = std::function<void(std::span<const float>)>;

    // round(frames × outputRate / inputRate), halves up: the length the
    // resampler makes of `frames` input frames.
    static std::uint64_t outputLength(std::uint64_t frames, std::uint32_t inputRate, std::uint32_t outputRate);

    // Throws std::runtime_error with libsoxr's reason where it refuses the
    // rates, std::invalid_argument for no channels.
    Resampler(std::uint32_t inputRate, std::uint32_t outputRate, unsigned channels, ResampleQuality quality, Sink sink);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts whole frames of any count and hands on what the filter has ready.
    void write(std::span<const float> frames);

    // The most frames the sink is handed at once.
    std::size_t blockFrames() const { return blockFrames_; }

    // The end of the input: hands on the rest. N frames in give
    // round(N × outputRate / inputRate) frames out in all.
    void finish();

private:
    struct SoxrDeleter {
        void operator()(soxr* resampler) const;
    };

    void check(const char* error) const;
    // Hands on the first `frames` frames of block_, up to round(N × out / in)
    // in all for the N frames written so far: libsoxr's length, reckoned in
    // floating point, may be a frame off.
    void emit(std::size_t frames);

    std::uint32_t inputRate_;
    std::uint32_t outputRate_;
    unsigned channels_;
    Sink sink_;
    std::unique_ptr<soxr, SoxrDeleter> soxr_;
    std::size_t blockFrames_; // about the same bytes whatever the channel count
    std::vector<float> block_;
    std::uint64_t framesIn_ = 0;
    std::uint64_t framesOut_ = 0;
};

} // namespace splicor
