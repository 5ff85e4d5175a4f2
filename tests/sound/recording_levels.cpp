/*
 * Splits a recording into short windows, names each by its peak, evens out the windows at a
 * sound's edges and merges equal neighbours into timed runs. The other two queries call Runs
 * afresh and only filter or inspect its result, so the constants below decide what all three
 * report.
 */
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
    // Rounds down: 44100 Hz gives 88 samples (88.2). The rate must give at least one, since the
    // loop steps by this.
    const std::size_t window = std::size_t(sampleRate * kWindowSeconds);
    std::vector<Level> levels;
    std::vector<std::size_t> sizes;
    for (std::size_t start = 0; start < samples.size(); start += window) {
        const std::size_t end = std::min(samples.size(), start + window);
        int peak = 0;
        // Compared as int, because -32768 has the magnitude 32768, which an int16_t cannot hold.
        for (std::size_t i = start; i < end; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        levels.push_back(LevelOf(peak));
        // The last window may be shorter, so its true size is kept for the duration.
        sizes.push_back(end - start);
    }
    // A window only partly filled by a sound's first or last samples peaks
    // lower than the sound: it belongs to its louder neighbour.
    for (std::size_t i = 1; i + 1 < levels.size(); ++i) {
        // Silent, Quiet, Loud becomes Silent, Loud, Loud, while a lone Quiet between two Silent
        // becomes Silent. Silent windows are left alone, so gaps stay.
        if (levels[i] != Level::Silent && levels[i - 1] != levels[i] && levels[i + 1] != levels[i])
            levels[i] = std::max(levels[i - 1], levels[i + 1]);
    }

    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double seconds = double(sizes[i]) / sampleRate;
        if (!runs.empty() && runs.back().Kind == levels[i])
            runs.back().Seconds += seconds;
        else
            runs.push_back({levels[i], seconds});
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
    // Neighbouring runs differ in kind, so a silent last run of two or more follows a sound.
    return runs.size() >= 2 && runs.back().Kind == Level::Silent && runs.back().Seconds >= seconds;
}

} // namespace soundtest
