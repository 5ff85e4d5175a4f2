/*
 * Reads each input's chunks into a PlannedInput and adds up the bytes to copy. One input is closed
 * before the next is opened; the identity, size and modification time recorded here let
 * reopenPlanned recognise the file later. writeOutput calls it to copy samples and again after
 * copying, to check the inputs once more.
 */
#include "join_plan.h"

#include <cerrno>

#include "input_file.h"
#include "support/file_error.h"
#include "support/regular_file.h"

namespace splicor {

namespace {

// The fmt body from the fields and the extension bytes the reader kept: the
// file's own bytes, as far as the chunk reaches.
std::optional<std::vector<unsigned char>> fmtBodyOf(const Wave& wave)
{
    const auto fields = support::formatFieldBytes(wave.format.fields);
    if (wave.fmtSize > fields.size() + sizeof wave.fmtExtra)
        return std::nullopt;
    std::vector<unsigned char> body(fields.begin(), fields.end());
    // Appends the whole extra array, then cuts to the chunk's own length: a fmtSize equal to the
    // fields' size leaves no extra bytes.
    body.insert(body.end(), wave.fmtExtra, wave.fmtExtra + sizeof wave.fmtExtra);
    body.resize(wave.fmtSize);
    return body;
}

bool sameVersion(const support::FileStatus& status, const PlannedInput& input)
{
    return status.identity == input.identity && status.size == input.fileSize && status.modifiedNs == input.modifiedNs;
}

} // namespace

JoinPlan planJoin(std::span<const char* const> inputPaths, support::AcceptedForms accepted)
{
    JoinPlan plan;
    plan.inputs.reserve(inputPaths.size());
    for (const char* path : inputPaths) {
        const InputFile input(path, accepted);
        const Wave& wave = input.wave();
        // With 4-byte frames, 1,002 data bytes give a partial of 2 and a whole of 1,000.
        const std::uint32_t partial = support::partialFrameBytes(wave.format, wave.dataSize);
        const std::uint64_t whole = wave.dataSize - partial;
        plan.joinedSize += whole; // below 2^64: the sum of the files' sizes
        // Tested before the push below, so it holds for the first input alone.
        if (plan.inputs.empty())
            plan.firstFmtBody = fmtBodyOf(wave);
        plan.inputs.push_back({path, input.status().identity, input.status().size, input.status().modifiedNs,
            wave.dataOffset, whole, wave.format, partial});
    }
    return plan;
}

support::UniqueFd reopenPlanned(const PlannedInput& input)
{
    support::FileStatus status;
    support::UniqueFd fd = support::openRegularFile(input.path, status);
    if (!sameVersion(status, input))
        throw support::FileError(input.path, "cannot read: the file changed during the join", EIO);
    return fd;
}

} // namespace splicor
