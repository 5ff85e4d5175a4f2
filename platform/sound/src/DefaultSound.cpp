#include "DefaultSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound {

namespace {
constexpr int kSampleRate = 44100;
constexpr double kFrequency = 880.0;
constexpr double kSeconds = 0.2;
constexpr double kAmplitude = 0.4;
// Rising and falling edges keep the beep from clicking.
constexpr double kEdgeSeconds = 0.01;
} // namespace

PcmSound DefaultSound()
{
    PcmSound beep;
    beep.Format.setSampleRate(kSampleRate);
    beep.Format.setChannelCount(1);
    beep.Format.setSampleFormat(QAudioFormat::Int16);

    const int count = int(kSampleRate * kSeconds);
    const int edge = int(kSampleRate * kEdgeSeconds);
    beep.Samples.resize(count * 2);
    for (int i = 0; i < count; ++i) {
        const double envelope = std::min({1.0, double(i) / edge, double(count - 1 - i) / edge});
        const double wave = std::sin(2 * std::numbers::pi * kFrequency * i / kSampleRate);
        const auto value = std::int16_t(std::lround(32767 * kAmplitude * envelope * wave));
        beep.Samples[2 * i] = char(value & 0xFF);
        beep.Samples[2 * i + 1] = char((value >> 8) & 0xFF);
    }
    return beep;
}

} // namespace sound
