/*
 * Rewrites interleaved float frames from one channel count to another, keeping nothing between
 * calls. The constructor admits only the pairs that supports() accepts, and map() relies on it:
 * having dealt with equal counts and then with mono input, it takes what is left as several
 * channels to one.
 */
#include "convert/channel_map.h"

#include <stdexcept>

namespace splicor {

bool ChannelMap::supports(unsigned from, unsigned to)
{
    return from > 0 && to > 0 && (from == to || from == 1 || to == 1);
}

ChannelMap::ChannelMap(unsigned from, unsigned to, MonoRule rule) : from_(from), to_(to), rule_(rule)
{
    if (!supports(from, to))
        throw std::invalid_argument("unsupported change of channel count");
}

void ChannelMap::map(std::span<const float> in, std::vector<float>& out) const
{
    const std::size_t frames = in.size() / from_;
    out.resize(frames * to_);
    if (from_ == to_) {
        out.assign(in.begin(), in.end());
        return;
    }
    if (from_ == 1) {
        for (std::size_t f = 0; f < frames; ++f)
            for (unsigned c = 0; c < to_; ++c)
                out[f * to_ + c] = in[f];
        return;
    }
    // Several channels to one. "Right" is the second channel, whatever the count.
    if (rule_ != MonoRule::Mix) {
        // Index 1 lies inside the frame: equal counts and mono input have returned above, so from_
        // is at least 2 here.
        const unsigned kept = rule_ == MonoRule::Left ? 0 : 1;
        for (std::size_t f = 0; f < frames; ++f)
            out[f] = in[f * from_ + kept];
        return;
    }
    // The average, summed in double so that many channels lose nothing.
    const double scale = 1.0 / from_;
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (unsigned c = 0; c < from_; ++c)
            sum += in[f * from_ + c];
        out[f] = static_cast<float>(sum * scale);
    }
}

} // namespace splicor
