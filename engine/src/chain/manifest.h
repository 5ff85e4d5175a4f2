// The manifest of a sample chain: its format and, for every input in order,
// where it starts and how long it is, in frames and in seconds. JSON, or CSV
// with the inputs' columns; written only once the join is, by the same
// durable writer.
#pragma once

#include <string>
#include <thread>

#include "chain/chain_layout.h"
#include "join_plan.h"
#include "support/output_file.h"

namespace splicor {

enum class ManifestKind { Json, Csv };

// CSV for a name ending in ".csv" (any case), JSON otherwise.
ManifestKind manifestKindFor(const std::string& path);

std::string manifestText(const JoinPlan& plan, const ChainLayout& layout, ManifestKind kind);

// A manifest made ready while the join is written, and named once it is. Its
// file is made and filled at once, so that a manifest that cannot be written
// is refused before the output is touched; its content is synced on a thread
// of its own meanwhile, so the join waits only for its name to be made
// lasting. Without commit() nothing of it is left.
class StagedManifest {
public:
    StagedManifest(const std::string& path, const std::string& text, support::OutputFile::Descriptors descriptors);
    ~StagedManifest();
    StagedManifest(const StagedManifest&) = delete;
    StagedManifest& operator=(const StagedManifest&) = delete;

    // Throws support::FileError naming the manifest when it cannot be written.
    void commit();

private:
    void waitForSync();

    std::string path_;
    support::OutputFile file_;
    std::thread sync_;
    int syncCode_ = 0;
};

} // namespace splicor
