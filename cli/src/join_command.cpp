#include "join_command.h"

#include <cstdint>
#include <limits>
#include <new>
#include <optional>

#include "chain/chain_join.h"
#include "chain/manifest.h"
#include "format_report.h"
#include "join.h"
#include "join_order.h"
#include "messages.h"
#include "support/file_error.h"

namespace strandle {

namespace {

int fail(std::ostream& err, std::string_view reason)
{
    printMessage(err, reason);
    return 1;
}

// A big-endian input's samples cannot be copied under a little-endian header.
void refuseBigEndian(const splicor::JoinPlan& plan)
{
    for (const splicor::PlannedInput& input : plan.inputs) {
        if (input.format.bigEndian)
            throw support::FileError(input.path, "a big-endian WAV file (RIFX); --convert reads it");
    }
}

splicor::HeaderChoice headerChoice(const Arguments& args)
{
    return args.header == Arguments::Header::First ? splicor::HeaderChoice::First : splicor::HeaderChoice::Fixed;
}

void reportSize(const Arguments& args, std::uint64_t size, std::uint64_t sampleBytes, std::ostream& err)
{
    if (args.verbose)
        writeLine(err,
            escaped(args.output) + ": " + std::to_string(size) + " bytes (" + std::to_string(sampleBytes)
                + " sample bytes)");
}

// Standard output, however named, is written where it stands.
constexpr auto kDescriptors = support::OutputFile::Descriptors::WrittenThrough;

// Plans the join, says what the inputs' formats mean for it, and writes it.
void copyJoin(const Arguments& args, const splicor::JoinPlan& plan, std::ostream& err)
{
    refuseBigEndian(plan);
    if (args.verbose)
        listFormats(plan, err);
    if (!args.quiet && args.header == Arguments::Header::Fixed)
        warnAboutFormats(plan, err);
    if (!args.quiet)
        warnAboutPartialFrames(plan, err);
    const std::uint64_t size = splicor::writeJoin(plan, args.output, headerChoice(args), kDescriptors);
    reportSize(args, size, plan.joinedSize, err);
}

// Whether the join is more than its inputs' samples copied behind a header.
bool laidOut(const Arguments& args)
{
    return args.conversion || args.markers || args.slots || args.fadeMs || args.manifest;
}

splicor::ChainRequest chainRequest(const Arguments& args, const splicor::JoinPlan& plan)
{
    splicor::ChainRequest request;
    request.header = headerChoice(args);
    // A fade needs the samples, so it runs the conversion stage; alone, it
    // converts nothing else.
    if (args.conversion || args.fadeMs) {
        splicor::ConversionOptions options = args.conversion.value_or(splicor::ConversionOptions {});
        options.fadeMs = args.fadeMs.value_or(0);
        options.convertsOtherFormats = args.conversion.has_value();
        request.conversion = options;
    }
    request.chain.markers = args.markers;
    if (args.slots)
        request.chain.slots = splicor::SlotRule {args.slots->count, args.slots->frames, args.slots->seconds};
    // The silence file stands at every second place (joinOrder).
    request.chain.silence.resize(plan.inputs.size());
    for (std::size_t i = 1; args.silence && i < plan.inputs.size(); i += 2)
        request.chain.silence[i] = true;
    return request;
}

// A join converted, faded, in slots or with markers, and its manifest.
void laidOutJoin(const Arguments& args, const splicor::JoinPlan& plan, std::ostream& err)
{
    const splicor::ChainRequest request = chainRequest(args, plan);
    if (!request.conversion)
        refuseBigEndian(plan);
    const splicor::PlannedChain planned = splicor::planChainJoin(plan, request, args.output);
    if (args.verbose) {
        if (planned.conversion)
            listConversions(plan, *planned.conversion, err);
        else
            listFormats(plan, err);
        reportChain(args, planned.layout, err);
    }
    if (!args.quiet && !args.conversion && args.header == Arguments::Header::Fixed)
        warnAboutFormats(plan, err);
    if (!args.quiet)
        warnAboutPartialFrames(plan, err);
    // The manifest is known from the plan: made ready while the join is
    // written, and named only once the join is.
    std::optional<splicor::StagedManifest> manifest;
    if (args.manifest)
        manifest.emplace(*args.manifest,
            splicor::manifestText(plan, planned.layout, splicor::manifestKindFor(*args.manifest)), kDescriptors);
    const splicor::ChainResult joined = splicor::writeChainJoin(plan, planned, args.output, kDescriptors);
    if (!args.quiet)
        warnAboutClipping(plan, joined.clippedSamples, err);
    if (manifest) {
        manifest->commit();
        if (args.verbose)
            writeLine(err, "manifest: " + escaped(*args.manifest));
    }
    reportSize(args, joined.size, planned.layout.sampleBytes, err);
}

void join(const Arguments& args, const std::vector<const char*>& paths, std::ostream& err)
{
    // strandle reads RF64 files, and big-endian ones to convert them.
    const splicor::JoinPlan plan = splicor::planJoin(paths, {.rf64 = true, .rifx = true});
    if (laidOut(args))
        laidOutJoin(args, plan, err);
    else
        copyJoin(args, plan, err);
}

} // namespace

int runJoin(const Arguments& args, std::ostream& err)
{
    std::vector<std::string> inputs;
    try {
        inputs = joinOrder(args.sources, args.silence);
    } catch (const support::FileError& error) {
        return fail(err, error.what());
    }
    if (inputs.empty())
        return fail(err, "nothing to join: the list files hold no WAV paths");
    if (inputs.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return fail(err, "too many inputs");

    std::vector<const char*> paths;
    paths.reserve(inputs.size());
    for (const std::string& input : inputs)
        paths.push_back(input.c_str());

    try {
        join(args, paths, err);
    } catch (const std::bad_alloc&) {
        return fail(err, "out of memory");
    } catch (const std::exception& failure) {
        return fail(err, failure.what());
    }
    return 0;
}

} // namespace strandle
