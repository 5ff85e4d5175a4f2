#include "join.h"

#include "input_file.h"
#include "output_header.h"
#include "sample_copy.h"
#include "support/io.h"
#include "support/replacing_file.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

namespace splicor {

namespace {

std::span<const char* const> checkedInputs(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount)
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

// Streams each input's samples into the temporary file as soon as its chunks
// are read, so memory stays flat whatever the joined size.
void joinThroughTemporaryFile(support::ReplacingFile& output, const std::string& outputName,
    std::span<const char* const> inputPaths)
{
    if (::lseek(output.fd(), kOutputHeaderSize, SEEK_SET) < 0)
        support::throwSystemError(outputName, "cannot write", errno);
    SampleCopier copier(output.fd(), outputName);
    std::uint64_t joinedSize = 0;
    for (const char* path : inputPaths) {
        const InputFile input(path);
        growJoinedSize(joinedSize, input.wave().dataSize, outputName);
        copier.append(input);
    }
    const auto header = outputHeader(static_cast<std::uint32_t>(joinedSize));
    if (const int code = support::pwriteAll(output.fd(), header.data(), header.size(), 0))
        support::throwSystemError(outputName, "cannot write", code);
    output.commit();
}

} // namespace

void join(const char* outputPath, const char* const* inputPaths, std::int32_t inputCount)
{
    const auto inputs = checkedInputs(outputPath, inputPaths, inputCount);
    const std::string outputName = outputPath;
    std::optional<support::ReplacingFile> output;
    try {
        output.emplace(outputName);
    } catch (const support::NotReplaceable&) {
        return joinInMemory(outputName, inputs);
    }
    joinThroughTemporaryFile(*output, outputName, inputs);
}

} // namespace splicor
