// Files that test the rules of the WAV chunk walk, for every reader built on
// it: the join engine's and the player's take and refuse the same files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "testsupport/wav_builder.h"

namespace fixtures {

struct StructureCase {
    std::string name;
    Bytes file; // read under the name "in.wav"
    // Taken: where the samples lie. Every taken file is mono 16-bit PCM with
    // whole frames, so a player plays exactly these bytes.
    std::uint64_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::string refusal {}; // refused: the whole message; empty when taken
    std::uint32_t formatSize = 16; // taken: the size of the fmt chunk that counts
};

inline void PrintTo(const StructureCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<StructureCase> waveStructureCases();

} // namespace fixtures
