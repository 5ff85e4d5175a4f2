/*
 * Turns a join plan and a chain request into a finished layout and header, then hands both to the
 * join's writer. planChainJoin first settles the output format and the bytes each input takes in
 * it, because the layout, the size check and the header are derived from those numbers in that
 * order. writeChainJoin decides nothing more, so it needs the PlannedChain made from the same
 * JoinPlan.
 */
#include "chain/chain_join.h"

#include "join.h"
#include "join_output.h"
#include "output_header.h"
#include "support/wav_header.h"

namespace splicor {

PlannedChain planChainJoin(const JoinPlan& plan, const ChainRequest& request, const std::string& outputName)
{
    PlannedChain planned;
    support::WavFormat format;
    std::vector<unsigned char> fmtBody;
    std::vector<std::uint64_t> bytes; // each input's in the output
    bytes.reserve(plan.inputs.size());
    if (request.conversion) {
        const ConversionPlan& conversion
            = planned.conversion.emplace(planConversion(plan, request.header, *request.conversion));
        format = conversion.output;
        fmtBody = conversion.fmtBody;
        for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
            const PlannedInput& input = plan.inputs[i];
            // A converted input is counted in output frames: 1000 frames at a block of 4 take 4000
            // bytes. Every later offset and the header's size rest on this count matching what is
            // written.
            bytes.push_back(
                conversion.copied[i] ? input.dataSize : convertedFrames(input, format) * format.fields.blockAlign);
        }
    } else {
        if (request.header == HeaderChoice::First) {
            checkKeptFormat(plan);
            format = plan.inputs.front().format;
            fmtBody = *plan.firstFmtBody;
        } else {
            format = support::kFixedFormat;
            fmtBody = support::fmtBodyOf(format);
        }
        for (const PlannedInput& input : plan.inputs)
            bytes.push_back(input.dataSize);
    }
    planned.layout = planChain(plan, format, bytes, request.chain, outputName);
    const std::uint64_t trailing = planned.layout.trailer.size();
    // The trailer counts against the limit too, so markers can refuse a join whose samples alone
    // would fit.
    if (!request.conversion && request.header == HeaderChoice::Fixed)
        checkJoinedSize(planned.layout.sampleBytes + trailing, support::kFixedHeaderSize, outputName);
    planned.header = support::joinedHeader(fmtBody, planned.layout.sampleBytes, format.fields.blockAlign, trailing);
    return planned;
}

ChainResult writeChainJoin(const JoinPlan& plan, const PlannedChain& planned, const std::string& outputName,
    support::OutputFile::Descriptors descriptors, unsigned workers)
{
    JoinOutput output;
    output.header = planned.header;
    output.sampleBytes = planned.layout.sampleBytes;
    // Points into `planned` rather than copying it, so `planned` must stay alive until writeOutput
    // returns.
    output.conversion = planned.conversion ? &*planned.conversion : nullptr;
    output.paddingAfter = planned.layout.paddingAfter;
    output.paddingAtEnd = planned.layout.paddingAtEnd;
    output.silenceByte = planned.layout.silenceByte;
    output.trailer = planned.layout.trailer;
    ChainResult result;
    result.clippedSamples = writeOutput(plan, output, outputName, descriptors, workers);
    result.size = output.header.size() + output.sampleBytes + output.trailer.size();
    return result;
}

} // namespace splicor
