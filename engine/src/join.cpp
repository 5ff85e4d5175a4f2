#include "join.h"

#include "join_plan.h"
#include "memory_size.h"
#include "output_header.h"
#include "sample_copy.h"
#include "support/file_error.h"
#include "support/io.h"
#include "support/output_file.h"
#include "support/wav_header.h"

#include <cerrno>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace splicor {

namespace {

std::span<const char* const> checkedInputs(
    const char* outputPath, const char* const* inputPaths, std::int32_t inputCount)
{
    if (outputPath == nullptr || *outputPath == '\0')
        throw std::invalid_argument(outputPath ? "no output file (empty path)" : "no output file (null path)");
    if (inputPaths == nullptr)
        throw std::invalid_argument("no input files (null list)");
    if (inputCount < 1)
        throw std::invalid_argument("no input files (count " + std::to_string(inputCount) + ")");
    const std::span<const char* const> inputs(inputPaths, static_cast<std::size_t>(inputCount));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i] == nullptr || *inputs[i] == '\0')
            throw std::invalid_argument("input " + std::to_string(i + 1) + " of " + std::to_string(inputs.size())
                + (inputs[i] ? " is an empty path" : " is a null path"));
    }
    return inputs;
}

[[noreturn]] void throwChanged(const char* path)
{
    throw support::FileError(path, "cannot read: the file changed during the join", EIO);
}

// The samples of an input that is the very file written over where it stands
// (behind a held descriptor): writing would overwrite them before they are
// copied, so they are read first. Only
// this input is held in memory; every other one is copied from its file.
class SamplesWrittenOver {
public:
    SamplesWrittenOver(const JoinPlan& plan, const std::optional<support::FileIdentity>& output)
    {
        if (!output)
            return;
        for (const PlannedInput& input : plan.inputs) {
            if (input.identity == *output) {
                load(input);
                return;
            }
        }
    }

    // The held samples when `input` is the file written over, else null.
    const std::vector<unsigned char>* of(const PlannedInput& input) const
    {
        if (!held_ || input.identity != held_->identity)
            return nullptr;
        if (input.fileSize != held_->fileSize || input.dataOffset != held_->dataOffset
            || input.dataSize != held_->dataSize)
            throwChanged(input.path);
        return &samples_;
    }

private:
    void load(const PlannedInput& input)
    {
        const support::UniqueFd fd = reopenPlanned(input);
        samples_.resize(sizeInMemory(input.dataSize, input.path));
        std::size_t got = 0;
        if (const int code = support::preadFull(fd.get(), samples_.data(), samples_.size(), input.dataOffset, got))
            support::throwSystemError(input.path, "cannot read", code);
        if (got != samples_.size())
            throwChanged(input.path);
        held_ = &input;
    }

    const PlannedInput* held_ = nullptr;
    std::vector<unsigned char> samples_;
};

// The header the output starts with, once every input is found to fit it.
std::vector<unsigned char> headerFor(const JoinPlan& plan, const std::string& outputName, HeaderChoice choice)
{
    const auto joinedSize = static_cast<std::uint32_t>(plan.joinedSize); // planJoin checked the fixed header's limit
    if (choice == HeaderChoice::Fixed) {
        const auto fixed = support::fixedHeader(joinedSize);
        return {fixed.begin(), fixed.end()};
    }
    const PlannedInput& first = plan.inputs.front();
    if (!plan.firstFmtBody)
        throw support::FileError(first.path,
            "cannot keep its format: its \"fmt \" chunk of " + std::to_string(first.format.fmtSize)
                + " bytes is too long");
    for (const PlannedInput& input : plan.inputs) {
        if (!support::sameFormat(input.format, first.format))
            throw support::FileError(input.path,
                "its format (" + support::describeInFull(input.format) + ") differs from the first input's ("
                    + support::describeInFull(first.format) + ")");
    }
    std::vector<unsigned char> header = support::keptFormatHeader(*plan.firstFmtBody, joinedSize);
    checkJoinedSize(plan.joinedSize, header.size(), outputName);
    return header;
}

} // namespace

void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount)
{
    const auto inputs = checkedInputs(outputPath, inputPaths, inputCount);
    writeJoin(planJoin(inputs, outputPath), outputPath, HeaderChoice::Fixed);
}

std::uint64_t writeJoin(const JoinPlan& plan, const std::string& outputName, HeaderChoice choice,
    support::OutputFile::Descriptors descriptors)
{
    const std::vector<unsigned char> header = headerFor(plan, outputName, choice);
    support::OutputFile output(outputName, support::NewFile::Naming::Unnamed, descriptors);
    const SamplesWrittenOver writtenOver(plan, output.fileWrittenInPlace());
    output.reserve(header.size() + plan.joinedSize);
    output.write(header.data(), header.size());
    SampleCopier copier(output.writeDescriptor(), outputName, output.kernelCopyAllowed());
    for (const PlannedInput& input : plan.inputs) {
        if (const auto* held = writtenOver.of(input)) {
            output.write(held->data(), held->size());
            continue;
        }
        const support::UniqueFd fd = reopenPlanned(input);
        copier.append(fd.get(), input.path, input.dataOffset, input.dataSize);
    }
    // An input changed while it was copied may have given a mix of its old
    // and new samples: checked again now, before the output is replaced or
    // written over. The input held in memory was read before anything else.
    for (const PlannedInput& input : plan.inputs) {
        if (!writtenOver.of(input))
            (void)reopenPlanned(input);
    }
    output.commit();
    return header.size() + plan.joinedSize;
}

} // namespace splicor
