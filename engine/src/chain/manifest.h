// The manifest of a sample chain: its format and, for every input in order,
// where it starts and how long it is, in frames and in seconds. JSON, or CSV
// with the inputs' columns; written only once the join is, by the same
// durable writer.
#pragma once

#include "chain/chain_layout.h"
#include "join_plan.h"
#include "support/output_file.h"

#include <string>

namespace splicor {

enum class ManifestKind { Json, Csv };

// CSV for a name ending in ".csv" (any case), JSON otherwise.
ManifestKind manifestKindFor(const std::string& path);

std::string manifestText(const JoinPlan& plan, const ChainLayout& layout, ManifestKind kind);

// Writes `text` to `path` as the join writes its output: whole or not at all.
void writeManifest(const std::string& path, const std::string& text, support::OutputFile::Descriptors descriptors);

} // namespace splicor
