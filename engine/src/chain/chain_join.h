// A join laid out beyond copying: the conversion stage (for a conversion or a
// fade), and the chain's slots and markers. Planned in full, every refusal
// before the output is touched; then written by the join's writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chain/chain_layout.h"
#include "chain/chain_options.h"
#include "convert/conversion_plan.h"
#include "header_choice.h"
#include "join_plan.h"
#include "support/output_file.h"

namespace splicor {

struct ChainRequest {
    HeaderChoice header = HeaderChoice::Fixed;
    std::optional<ConversionOptions> conversion; // the conversion stage's, when it runs
    ChainOptions chain;
};

struct PlannedChain {
    std::optional<ConversionPlan> conversion;
    ChainLayout layout;
    std::vector<unsigned char> header;
};

// Without a conversion, the fixed header keeps its 4 GiB limit (refused
// here, naming the output); every other header turns RF64 beyond it.
PlannedChain planChainJoin(const JoinPlan& plan, const ChainRequest& request, const std::string& outputName);

struct ChainResult {
    std::uint64_t size = 0; // the output's bytes
    std::vector<std::uint64_t> clippedSamples; // per input; empty without a conversion
};

// Converted inputs are made on up to `workers` threads (0: one per core).
ChainResult writeChainJoin(const JoinPlan& plan, const PlannedChain& planned, const std::string& outputName,
    support::OutputFile::Descriptors descriptors, unsigned workers = 0);

} // namespace splicor
