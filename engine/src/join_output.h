// The second half of a join: the output laid out and written. The header,
// then every input's samples in list order (copied as they stand, or
// converted on worker threads), each followed by the digital silence its slot
// asks for, then the chunks that follow the samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/conversion_plan.h"
#include "join_plan.h"
#include "support/output_file.h"

namespace splicor {

struct JoinOutput {
    std::vector<unsigned char> header;
    std::uint64_t sampleBytes = 0; // the data chunk's: the inputs' samples and the silence after them
    const ConversionPlan* conversion = nullptr; // none: every input copied
    std::vector<std::uint64_t> paddingAfter; // bytes of silence after each input; empty: none
    std::uint64_t paddingAtEnd = 0; // after the last input's
    unsigned char silenceByte = 0; // 0x80 for 8-bit samples
    std::vector<unsigned char> trailer; // after the samples: a pad byte, then chunks
};

// Writes `layout` to `outputName` through support::OutputFile, converting on
// up to `workers` threads (0: one per core). Nothing is kept unless all of it
// is written. Returns the clipped samples per input (empty without a
// conversion).
std::vector<std::uint64_t> writeOutput(const JoinPlan& plan, const JoinOutput& layout, const std::string& outputName,
    support::OutputFile::Descriptors descriptors, unsigned workers = 0);

} // namespace splicor
