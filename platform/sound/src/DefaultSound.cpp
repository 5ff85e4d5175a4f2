/*
 * Computes a whole sine beep up front as 16-bit samples, then serves it through the PcmSound
 * reader, which advances a position until nothing is left.
 */
#include "DefaultSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace sound {

namespace {
constexpr int kSampleRate = 44100;
constexpr double kFrequency = 880.0;
constexpr double kSeconds = 0.2;
constexpr double kAmplitude = 0.4;
// Rising and falling edges keep the beep from clicking.
constexpr double kEdgeSeconds = 0.01;

// Mono 16-bit samples held in memory: the beep is short.
class MemorySound final : public PcmSound {
public:
    explicit MemorySound(std::vector<char> samples) : samples_(std::move(samples)) { }

    SoundFormat Format() const override { return kFormat; }

    std::size_t Read(std::span<char> out) override
    {
        const std::size_t frameBytes = kFormat.BytesPerFrame();
        // Rounds the room down to whole frames, so 5 bytes of room take 4; at the end the
        // remainder is 0, and so is the result.
        const std::size_t count = std::min(out.size() / frameBytes * frameBytes, samples_.size() - next_);
        std::memcpy(out.data(), samples_.data() + next_, count);
        next_ += count;
        return count;
    }

private:
    static constexpr SoundFormat kFormat {kSampleRate, 1, SampleFormat::Int16};
    std::vector<char> samples_;
    std::size_t next_ = 0;
};

} // namespace

std::unique_ptr<PcmSound> DefaultSound()
{
    // 44100 * 0.2 gives 8820 samples, 17640 bytes; each edge below is 441 samples.
    const int count = int(kSampleRate * kSeconds);
    const int edge = int(kSampleRate * kEdgeSeconds);
    std::vector<char> samples(std::size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        // The gain climbs from 0 to 1 over samples 0 to 441 and falls back from 8378 to 0 at 8819,
        // the last.
        const double envelope = std::min({1.0, double(i) / edge, double(count - 1 - i) / edge});
        const double wave = std::sin(2 * std::numbers::pi * kFrequency * i / kSampleRate);
        // Peaks near 13107, well inside 16 bits.
        const auto value = std::int16_t(std::lround(32767 * kAmplitude * envelope * wave));
        samples[2 * i] = char(value & 0xFF);
        samples[2 * i + 1] = char((value >> 8) & 0xFF);
    }
    return std::make_unique<MemorySound>(std::move(samples));
}

} // namespace sound
