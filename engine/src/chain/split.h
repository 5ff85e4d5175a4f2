// Splitting a marked WAV file into one file per region (strandle --split).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace splicor {

struct SplitRequest {
    std::string input;
    std::string directory;
    bool force = false; // replace files that exist already
};

// A region's file once it is written, for the -v report.
struct WrittenRegion {
    std::string path; // "DIR/kick.wav"
    std::uint64_t firstFrame = 0;
    std::uint64_t lastFrame = 0; // inclusive; equal to firstFrame for a region of no frames
    std::uint64_t frames = 0;
};

struct SplitReport {
    std::function<void(const std::string&)> warning;
    std::function<void(const WrittenRegion&)> written;
};

// Writes every region of the input (chain/split_regions.h) as a WAV file of
// its format in the directory, through the durable writer, each file made
// inside the directory opened once. Refuses, before writing anything, by
// throwing support::FileError naming the file and the reason: an input that
// cannot be read, a damaged one, a big-endian (RIFX) one (its samples would
// need converting), one without cue points or without a frame size, a
// directory that cannot be opened, and without `force` any region's name
// that exists already in the directory. Returns the number of files written.
std::size_t splitFile(const SplitRequest& request, const SplitReport& report);

} // namespace splicor
