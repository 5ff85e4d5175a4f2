/*
 * Checks the caller's arguments, has planJoin read the inputs, builds the header and passes plan
 * and header to writeOutput. Building the header is also where an unsuitable size or a differing
 * format is refused, so it must come before writeOutput, which opens the output. join() runs the
 * whole path with the fixed header; writeJoin() starts from a plan already made.
 */
#include "join.h"

#include <span>
#include <stdexcept>
#include <vector>

#include "join_output.h"
#include "join_plan.h"
#include "output_header.h"
#include "support/file_error.h"
#include "support/wav_header.h"

namespace splicor {

namespace {

// The returned span views the caller's array without copying it, so the array must outlive its
// use.
std::span<const char* const> checkedInputs(
    const char* outputPath, const char* const* inputPaths, std::int32_t inputCount)
{
    if (outputPath == nullptr || *outputPath == '\0')
        throw std::invalid_argument(outputPath ? "no output file (empty path)" : "no output file (null path)");
    if (inputPaths == nullptr)
        throw std::invalid_argument("no input files (null list)");
    // Tested before the cast to size_t, which would turn a count of -1 into an enormous length.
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

// The header the output starts with, once every input is found to fit it.
std::vector<unsigned char> headerFor(const JoinPlan& plan, const std::string& outputName, HeaderChoice choice)
{
    if (choice == HeaderChoice::Fixed) {
        // Must precede the cast to 32 bits: a joinedSize of 4,294,967,304 would come out of it as
        // 8.
        checkJoinedSize(plan.joinedSize, support::kFixedHeaderSize, outputName);
        const auto fixed = support::fixedHeader(static_cast<std::uint32_t>(plan.joinedSize));
        return {fixed.begin(), fixed.end()};
    }
    // Throws when firstFmtBody is absent, which the dereference below relies on.
    checkKeptFormat(plan);
    return support::joinedHeader(*plan.firstFmtBody, plan.joinedSize, plan.inputs.front().format.fields.blockAlign);
}

} // namespace

void checkKeptFormat(const JoinPlan& plan)
{
    // front() needs at least one input; join() ensures that through checkedInputs, while other
    // callers must bring a plan that is not empty.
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
}

void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount)
{
    const auto inputs = checkedInputs(outputPath, inputPaths, inputCount);
    writeJoin(planJoin(inputs), outputPath, HeaderChoice::Fixed);
}

std::uint64_t writeJoin(const JoinPlan& plan, const std::string& outputName, HeaderChoice choice,
    support::OutputFile::Descriptors descriptors)
{
    // The fields left at their defaults mean no conversion, no silence and no trailer.
    JoinOutput layout;
    layout.header = headerFor(plan, outputName, choice);
    layout.sampleBytes = plan.joinedSize;
    writeOutput(plan, layout, outputName, descriptors);
    return layout.header.size() + plan.joinedSize;
}

} // namespace splicor
