/*
 * Turns cue points into frame ranges with a file name each, touching no file. splitRegions sorts
 * indices rather than the markers, skips points outside the data, settles each length, and then
 * picks a name from the label or the number. Both kinds of name pass through freeName and one
 * shared set, so no two regions get the same string. Problems in the marker table become warnings
 * in the result instead of exceptions.
 */
#include "chain/split_regions.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace splicor {

namespace {

constexpr std::string_view kExtension = ".wav";
constexpr std::size_t kMinNumberDigits = 3;

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string numbered(std::size_t number, std::size_t digits)
{
    // Pads 7 to "007" at three digits. The comparison guards the unsigned subtraction, and a
    // number already wider is left whole.
    std::string text = std::to_string(number);
    return std::string(digits > text.size() ? digits - text.size() : 0, '0') + text;
}

// `stem` + kExtension, or with " (2)", " (3)"... where that name is taken.
std::string freeName(const std::string& stem, std::set<std::string>& taken)
{
    std::string name = stem + std::string(kExtension);
    // Counts up from 2 until a name is free, so a third "kick" becomes "kick (3).wav". It also
    // settles a label that looks like a number: if the first region is labelled "002", the
    // unlabelled second one becomes "002 (2).wav".
    for (std::size_t copy = 2; taken.contains(name); ++copy)
        name = stem + " (" + std::to_string(copy) + ")" + std::string(kExtension);
    taken.insert(name);
    return name;
}

std::string regionText(const support::Marker& marker)
{
    return "the region of cue point " + std::to_string(marker.id) + " at frame " + std::to_string(marker.frame);
}

} // namespace

LabelCheck usableLabel(const std::string& label, std::size_t nameMax)
{
    if (label.empty())
        return {false, "it is empty"};
    if (label == "." || label == "..")
        return {false, "it names a folder"};
#ifdef _WIN32
    constexpr std::string_view kForbidden = "/\\<>:\"|?*";
#else
    constexpr std::string_view kForbidden = "/\\";
#endif
    // Catches separators, which would lead out of the folder, and NUL, which would cut the name
    // short in a system call.
    for (const char c : label) {
        if (kForbidden.find(c) != std::string_view::npos)
            return {false, std::string("it holds '") + c + "'"};
        if (isControl(static_cast<unsigned char>(c)))
            return {false, "it holds a control character"};
    }
    // A name one longer than the folder takes would fail only at its write.
    if (label.size() + kExtension.size() > nameMax)
        return {false, "it is too long for a file name"};
    return {true, {}};
}

SplitRegions splitRegions(const std::vector<support::Marker>& markers, std::uint64_t totalFrames, std::size_t nameMax)
{
    std::vector<std::size_t> order(markers.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so points at the same frame keep their table order and with it their numbers and "
    // (2)" suffixes.
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return markers[a].frame < markers[b].frame; });

    SplitRegions result;
    // Taken from all markers, including those skipped later: 1000 points give four digits, "0001"
    // onwards.
    const std::size_t digits = std::max(kMinNumberDigits, std::to_string(markers.size()).size());
    // Room for " (N)" on a long label is left to the folder: such a name fails at its write.
    std::set<std::string> taken;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const support::Marker& marker = markers[order[k]];
        // Guarantees that the subtractions from totalFrames below cannot wrap. Skipped points sort
        // last, so they leave no gaps in the numbering, and the loop goes on so that each gets its
        // warning.
        if (marker.frame >= totalFrames) {
            result.warnings.push_back(
                regionText(marker) + " starts past the data's " + std::to_string(totalFrames) + " frames: skipped");
            continue;
        }
        // The next point at a later frame ends a region that states no length.
        auto next = std::upper_bound(order.begin() + static_cast<std::ptrdiff_t>(k), order.end(), marker.frame,
            [&](std::uint64_t frame, std::size_t index) { return frame < markers[index].frame; });
        const std::uint64_t end = next == order.end() ? totalFrames : markers[*next].frame;
        // A stated length is kept even when it is 0 or overlaps the next point. The fallback is at
        // least 1, as `end` lies beyond this point in both cases.
        std::uint64_t frames = marker.frames.value_or(end - marker.frame);
        // Compared by subtraction, since the start plus a huge stated length could overflow. At
        // frame 900 of 1000, a length of 200 is cut to 100.
        if (frames > totalFrames - marker.frame) {
            result.warnings.push_back(regionText(marker) + " runs past the data's " + std::to_string(totalFrames)
                + " frames: cut at its end");
            frames = totalFrames - marker.frame;
        }
        // The number is the default name, so an unlabelled point needs no warning and a refused
        // label can still be reported with the stem used instead.
        std::string stem = numbered(k + 1, digits);
        if (marker.label) {
            const LabelCheck check = usableLabel(*marker.label, nameMax);
            if (check.usable)
                stem = *marker.label;
            else
                result.warnings.push_back("the label of " + regionText(marker) + " is no usable file name ("
                    + check.reason + "): named " + stem + std::string(kExtension) + " instead");
        }
        result.regions.push_back({marker.frame, frames, freeName(stem, taken)});
    }
    return result;
}

} // namespace splicor
