// Where every input of a sample chain lies in the joined file, in the
// output's frames: its start, its own length and the digital silence that
// fills its slot; and the marker chunks that follow the samples. Planned with
// the rest, so every refusal comes before the output is touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chain/chain_options.h"
#include "join_plan.h"
#include "support/wav_format.h"

namespace splicor {

// An input that is not the silence between two others.
struct ChainEntry {
    std::size_t input; // its place in the join plan
    std::string label; // its file name without folder and extension
    std::uint64_t startFrame;
    std::uint64_t frames; // its own length, whatever its slot adds
};

struct ChainLayout {
    support::WavFormat format; // the output's
    std::uint64_t slotFrames = 0; // 0: no slots
    std::vector<ChainEntry> entries;
    std::vector<std::uint64_t> paddingAfter; // bytes of silence after each input
    std::uint64_t paddingAtEnd = 0; // the empty slots
    unsigned char silenceByte = 0;
    std::uint64_t sampleBytes = 0; // the data chunk's size
    std::vector<unsigned char> trailer; // after the samples: pad byte and marker chunks
};

// `inputBytes` holds each input's sample bytes in the output's format, as
// they will be written. Throws support::FileError naming an input longer
// than the slot length given, or the output when the inputs outnumber the
// slots or the markers cannot state a frame.
ChainLayout planChain(const JoinPlan& plan, const support::WavFormat& format,
    const std::vector<std::uint64_t>& inputBytes, const ChainOptions& options, const std::string& outputName);

// "kick" for "/samples/kick.wav": what a marker and a manifest call an input.
std::string inputLabel(std::string_view path);

} // namespace splicor
