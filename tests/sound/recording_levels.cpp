#include "recording_levels.h"

#include <algorithm>
#include <cstdlib>

namespace soundtest {

namespace {
constexpr double kWindowSeconds = 0.002;
constexpr int kSilentBelow = 1500;
constexpr int kLoudFrom = 20000;

Level LevelOf(int peak)
{
    return peak < kSilentBelow ? Level::Silent : peak < kLoudFrom ? Level::Quiet : Level::Loud;
}
} // namespace

std::vector<LevelRun> Runs(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const std::size_t window = std::size_t(sampleRate * kWindowSeconds);
    std::vector<LevelRun> runs;
    for (std::size_t start = 0; start < samples.size(); start += window) {
        const std::size_t end = std::min(samples.size(), start + window);
        int peak = 0;
        for (std::size_t i = start; i < end; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        const Level level = LevelOf(peak);
        const double seconds = double(end - start) / sampleRate;
        if (!runs.empty() && runs.back().Kind == level)
            runs.back().Seconds += seconds;
        else
            runs.push_back({level, seconds});
    }
    return runs;
}

std::vector<LevelRun> Sounds(const std::vector<std::int16_t>& samples, int sampleRate)
{
    std::vector<LevelRun> sounds = Runs(samples, sampleRate);
    std::erase_if(sounds, [](const LevelRun& run) { return run.Kind == Level::Silent; });
    return sounds;
}

bool EndedWithSilence(const std::vector<std::int16_t>& samples, int sampleRate, double seconds)
{
    const std::vector<LevelRun> runs = Runs(samples, sampleRate);
    return runs.size() >= 2 && runs.back().Kind == Level::Silent && runs.back().Seconds >= seconds;
}

} // namespace soundtest
