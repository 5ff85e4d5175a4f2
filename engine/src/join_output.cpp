#include "join_output.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>

#include "convert/input_converter.h"
#include "convert/ordered_blocks.h"
#include "memory_size.h"
#include "sample_copy.h"
#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/io.h"

namespace splicor {

namespace {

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
    // Safe to call from several threads.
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

// The converted inputs, made on worker threads and taken in list order.
class ConvertedInputs {
public:
    ConvertedInputs(
        const JoinPlan& plan, const ConversionPlan& conversion, const SamplesWrittenOver& writtenOver, unsigned workers)
        : plan_(plan), conversion_(conversion), writtenOver_(writtenOver), jobOf_(plan.inputs.size()),
          clipped_(plan.inputs.size())
    {
        for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
            if (!conversion.copied[i]) {
                jobOf_[i] = inputOfJob_.size();
                inputOfJob_.push_back(i);
            }
        }
        if (inputOfJob_.empty())
            return;
        blocks_.emplace(inputOfJob_.size(), workers == 0 ? OrderedBlocks::defaultWorkers() : workers,
            [this](std::size_t job, const OrderedBlocks::Emit& emit) { convert(inputOfJob_[job], emit); });
    }

    // Hands input `index`'s converted samples to `write`, as they come.
    void take(std::size_t index, const OrderedBlocks::Emit& write) { blocks_->take(jobOf_[index], write); }

    // Per input; complete once every input was taken.
    const std::vector<std::uint64_t>& clippedSamples() const { return clipped_; }

private:
    void convert(std::size_t index, const OrderedBlocks::Emit& emit)
    {
        const PlannedInput& input = plan_.inputs[index];
        // The seed is the input's place in the list: a file that stands in
        // several places gets dither of its own in each.
        std::optional<InputConverter> made;
        try {
            made.emplace(input.format, conversion_.output, conversion_.options, index + 1);
        } catch (const std::runtime_error& refused) { // the resampler's, which names no file
            throw support::FileError(input.path, refused.what());
        }
        InputConverter& converter = *made;
        if (const auto* held = writtenOver_.of(input)) {
            converter.convert(support::MemorySource(input.path, *held), 0, held->size(), emit);
        } else {
            const support::UniqueFd fd = reopenPlanned(input);
            converter.convert(
                support::FileSource(input.path, fd.get(), input.fileSize), input.dataOffset, input.dataSize, emit);
        }
        clipped_[index] = converter.clippedSamples();
    }

    const JoinPlan& plan_;
    const ConversionPlan& conversion_;
    const SamplesWrittenOver& writtenOver_;
    std::vector<std::size_t> jobOf_;
    std::vector<std::size_t> inputOfJob_;
    std::vector<std::uint64_t> clipped_;
    std::optional<OrderedBlocks> blocks_; // last: its threads stop before the rest goes
};

// Digital silence of the output's format, `size` bytes of `byte`.
void writeSilence(support::OutputFile& output, std::uint64_t size, unsigned char byte)
{
    static constexpr std::size_t kBlock = 64 * 1024;
    const std::vector<unsigned char> block(static_cast<std::size_t>(std::min<std::uint64_t>(size, kBlock)), byte);
    for (std::uint64_t left = size; left > 0;) {
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
        output.write(block.data(), part);
        left -= part;
    }
}

} // namespace

std::vector<std::uint64_t> writeOutput(const JoinPlan& plan, const JoinOutput& layout, const std::string& outputName,
    support::OutputFile::Descriptors descriptors, unsigned workers)
{
    const ConversionPlan* conversion = layout.conversion;
    support::OutputFile output(outputName, support::NewFile::Naming::Unnamed, descriptors);
    const SamplesWrittenOver writtenOver(plan, output.fileWrittenInPlace());
    output.reserve(layout.header.size() + layout.sampleBytes + layout.trailer.size());
    output.write(layout.header.data(), layout.header.size());
    SampleCopier copier(output.writeDescriptor(), outputName, output.kernelCopyAllowed());
    std::optional<ConvertedInputs> converted;
    if (conversion)
        converted.emplace(plan, *conversion, writtenOver, workers);
    for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
        const PlannedInput& input = plan.inputs[i];
        if (conversion && !conversion->copied[i]) {
            converted->take(i, [&](std::span<const unsigned char> block) { output.write(block.data(), block.size()); });
        } else if (const auto* held = writtenOver.of(input)) {
            output.write(held->data(), held->size());
        } else {
            const support::UniqueFd fd = reopenPlanned(input);
            copier.append(fd.get(), input.path, input.dataOffset, input.dataSize);
        }
        if (i < layout.paddingAfter.size())
            writeSilence(output, layout.paddingAfter[i], layout.silenceByte);
    }
    writeSilence(output, layout.paddingAtEnd, layout.silenceByte);
    output.write(layout.trailer.data(), layout.trailer.size());
    // An input changed while it was copied may have given a mix of its old
    // and new samples: checked again now, before the output is replaced or
    // written over. The input held in memory was read before anything else.
    for (const PlannedInput& input : plan.inputs) {
        if (!writtenOver.of(input))
            (void)reopenPlanned(input);
    }
    output.commit();
    return converted ? converted->clippedSamples() : std::vector<std::uint64_t> {};
}

} // namespace splicor
