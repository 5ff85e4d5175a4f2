// Reads a recording as runs of silence and of quiet and loud sound, so a test
// can say how long each sound lasted and in which order they came.
#pragma once

#include <cstdint>
#include <vector>

namespace soundtest {

enum class Level { Silent, Quiet, Loud };

struct LevelRun {
    Level Kind;
    double Seconds;
};

// Windows of 2 ms by their peak: below 1500 silent, from 20000 loud (a tone
// of half full scale is quiet, one of 0.9 loud); runs of equal windows merged.
// A lone window at a sound's edge counts as the sound beside it.
std::vector<LevelRun> Runs(const std::vector<std::int16_t>& samples, int sampleRate);

// The runs that are not silent, in order.
std::vector<LevelRun> Sounds(const std::vector<std::int16_t>& samples, int sampleRate);

// True once something sounded and was followed by `seconds` of silence.
bool EndedWithSilence(const std::vector<std::int16_t>& samples, int sampleRate, double seconds);

} // namespace soundtest
