#include "join_plan.h"

#include "input_file.h"
#include "output_header.h"
#include "support/file_error.h"

#include <cerrno>

namespace splicor {

namespace {

SampleFormat formatOf(const Wave& wave)
{
    return {wave.fmtSize, wave.formatTag, wave.channels, wave.sampleRate, wave.byteRate, wave.blockAlign,
        wave.bitsPerSample};
}

bool sameVersion(const struct stat& status, const PlannedInput& input)
{
    return support::identityOf(status) == input.identity && status.st_size == input.fileSize
        && status.st_mtim.tv_sec == input.modified.tv_sec && status.st_mtim.tv_nsec == input.modified.tv_nsec;
}

} // namespace

JoinPlan planJoin(std::span<const char* const> inputPaths, const std::string& outputName)
{
    JoinPlan plan;
    plan.inputs.reserve(inputPaths.size());
    for (const char* path : inputPaths) {
        const InputFile input(path);
        const Wave& wave = input.wave();
        growJoinedSize(plan.joinedSize, wave.dataSize, outputName);
        plan.inputs.push_back({path, support::identityOf(input.status()), input.status().st_size,
            input.status().st_mtim, wave.dataOffset, wave.dataSize, formatOf(wave)});
    }
    return plan;
}

support::UniqueFd reopenPlanned(const PlannedInput& input)
{
    struct stat status;
    support::UniqueFd fd = openInput(input.path, status);
    if (!sameVersion(status, input))
        throw support::FileError(input.path, "cannot read: the file changed during the join", EIO);
    return fd;
}

} // namespace splicor
