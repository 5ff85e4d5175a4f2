// The first half of a join: every input's chunks read and checked, and the
// joined size known, before the output is touched. The second half copies
// the planned samples (join.cpp), opening each input again, since a long
// list has more inputs than a process may hold open.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/file_identity.h"
#include "support/riff_chunks.h"
#include "support/unique_fd.h"
#include "support/wav_format.h"

namespace splicor {

struct PlannedInput {
    const char* path; // the caller's string, valid for the whole call
    // The file as it was planned; copying refuses a file that changed since.
    support::FileIdentity identity;
    std::uint64_t fileSize;
    std::int64_t modifiedNs;
    std::uint64_t dataOffset;
    std::uint64_t dataSize; // whole frames of its format only
    support::WavFormat format;
    // The bytes of a last frame the file holds only in part, left out so that
    // the next input's frames stay in step.
    std::uint32_t partialFrameBytes;
};

struct JoinPlan {
    std::vector<PlannedInput> inputs;
    std::uint64_t joinedSize = 0; // the sum of the inputs' dataSize
    // The first input's "fmt " body as it stands, for a header that keeps
    // it; none when the body is longer than the reader keeps.
    std::optional<std::vector<unsigned char>> firstFmtBody;
};

// Reads every input's chunks, in order, taking the RIFX and RF64 forms only
// as `accepted` says. Throws support::FileError naming the first input that
// cannot be joined. Whether the output's header can state the joined size is
// the writer's check, as it depends on the header.
JoinPlan planJoin(std::span<const char* const> inputPaths, support::AcceptedForms accepted = {});

// Opens a planned input again for copying its samples. Throws
// support::FileError when it is no longer the file that was planned.
support::UniqueFd reopenPlanned(const PlannedInput& input);

} // namespace splicor
