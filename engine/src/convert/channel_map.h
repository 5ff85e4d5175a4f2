// Changes of channel count in a conversion: several channels to mono by a
// rule, mono to several by copying it. Nothing else is guessed at (which of
// six channels go to the left of two is a matter of taste).
#pragma once

#include <span>
#include <vector>

#include "convert/conversion_options.h"

namespace splicor {

class ChannelMap {
public:
    // Whether a conversion from `from` to `to` channels is one this map makes.
    static bool supports(unsigned from, unsigned to);

    // `from` and `to` must be supported.
    ChannelMap(unsigned from, unsigned to, MonoRule rule);

    bool changesNothing() const { return from_ == to_; }
    unsigned from() const { return from_; }
    unsigned to() const { return to_; }

    // Replaces `out` with the mapped frames of `in` (interleaved, whole frames).
    void map(std::span<const float> in, std::vector<float>& out) const;

private:
    unsigned from_;
    unsigned to_;
    MonoRule rule_;
};

} // namespace splicor
