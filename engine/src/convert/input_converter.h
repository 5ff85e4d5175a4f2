// One input's samples converted to the output's format, streamed in blocks:
// decoded to float, mapped to the output's channels, resampled, then dithered
// and encoded. Memory stays the same whatever the input's length.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "convert/channel_map.h"
#include "convert/conversion_options.h"
#include "convert/resampler.h"
#include "convert/sample_codec.h"
#include "support/byte_source.h"
#include "support/wav_format.h"

namespace splicor {

class InputConverter {
public:
    // Takes the encoded samples, whole frames, about kOutputBlockBytes at a time.
    using Sink = std::function<void(std::span<const unsigned char>)>;
    static constexpr std::size_t kOutputBlockBytes = 256 * 1024;

    // Why an input of `input` format does not convert to `output` ("cannot
    // convert 6 channels to 2: ..."); nothing when it does.
    static std::optional<std::string> refusal(const support::WavFormat& input, const support::WavFormat& output);

    // The number of frames `frames` input frames become.
    static std::uint64_t outputFrames(
        std::uint64_t frames, const support::WavFormat& input, const support::WavFormat& output);

    // `seed` makes the input's dither its own and repeatable.
    InputConverter(const support::WavFormat& input, const support::WavFormat& output, const ConversionOptions& options,
        std::uint64_t seed);
    ~InputConverter();
    InputConverter(const InputConverter&) = delete;
    InputConverter& operator=(const InputConverter&) = delete;

    // Converts the `size` sample bytes (whole frames) at `offset` of `source`.
    // Throws support::FileError naming the source when it cannot be read or
    // holds fewer bytes than that.
    void convert(const support::ByteSource& source, std::uint64_t offset, std::uint64_t size, const Sink& sink);

    // Samples beyond full scale, clipped on the way out.
    std::uint64_t clippedSamples() const { return encoder_.clippedSamples(); }

private:
    // The stages after decoding. Fewer channels are made before resampling
    // and more after it, so the resampler works on as few as it can.
    void resample(std::span<const float> frames);
    void encode(std::span<const float> frames);
    void handOn(bool all);
    // The frames with the fade's gain where they lie in its ramps.
    std::span<const float> faded(std::span<const float> frames);

    SampleLayout inputLayout_;
    ChannelMap channels_;
    bool mapFirst_; // the map lowers the channel count
    SampleEncoder encoder_;
    std::unique_ptr<Resampler> resampler_; // none when the rates agree
    std::size_t inputBlockBytes_;
    std::vector<unsigned char> raw_;
    std::vector<float> decoded_;
    std::vector<float> mappedBefore_;
    std::vector<float> mappedAfter_;
    std::vector<unsigned char> encoded_;
    const Sink* sink_ = nullptr;
    unsigned fadeMs_;
    std::uint32_t outputRate_;
    unsigned outputChannels_;
    std::uint32_t inputRate_;
    std::uint64_t fadeFrames_ = 0; // of each ramp
    std::uint64_t totalFrames_ = 0; // the input's, in the output
    std::uint64_t framesDone_ = 0;
    std::vector<float> fadedFrames_;
};

} // namespace splicor
