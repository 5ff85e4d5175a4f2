// What a sample chain asks of a join beyond its samples: markers where each
// input starts, equal slots, and which inputs are the silence between two
// others (neither marked nor listed).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace splicor {

// Equal slots: every input padded to the longest one's length, or to the
// length given; with a count, empty slots make up the rest.
struct SlotRule {
    std::optional<std::uint32_t> count {};
    std::optional<std::uint64_t> frames {};
    std::optional<double> seconds {};
};

struct ChainOptions {
    bool markers = false;
    std::optional<SlotRule> slots;
    std::vector<bool> silence; // per input; empty: none is
};

} // namespace splicor
