/*
 * Puts a join's plan, conversion and layout into words and writes them as lines to the given
 * stream. It returns nothing and leaves the plan unchanged, so a report never decides whether the
 * join goes on; the callers choose which reports run. Formats are worded by support::describe(),
 * and paths go through escaped() before they are printed.
 */
#include "format_report.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "messages.h"
#include "support/wav_format.h"

namespace strandle {

namespace {

// How samples of `format` sound behind the fixed header: at another speed
// when only the rate differs, misread otherwise.
std::string howTheyPlay(const support::WavFormat& format, bool one)
{
    const support::FormatFields &fixed = support::kFixedFormat.fields, &fields = format.fields;
    // With encoding, channels, sample width and frame size equal, the bytes still split into the
    // same samples, so a wrong rate alters nothing but speed and pitch.
    const bool onlyRateDiffers = format.encoding == support::kFixedFormat.encoding && fields.channels == fixed.channels
        && fields.bitsPerSample == fixed.bitsPerSample && fields.blockAlign == fixed.blockAlign;
    const std::string subject = one ? "it will" : "they will";
    if (!onlyRateDiffers)
        return subject + " not sound as recorded";
    // A player takes the frames at the header's rate. With 44100 Hz there, a 22050 Hz input gives
    // 2.00, "2.00x too fast"; a 48000 Hz one gives about 0.92, turned over to read "1.09x too
    // slow".
    const double speed = static_cast<double>(fixed.sampleRate) / fields.sampleRate;
    char text[64];
    std::snprintf(text, sizeof text, "%.2fx too %s", speed >= 1 ? speed : 1 / speed, speed >= 1 ? "fast" : "slow");
    return subject + " play " + text;
}

std::string formatOf(const splicor::PlannedInput& input)
{
    const support::FormatText format = support::describe(input.format);
    return escaped(input.path) + ": " + (format.described ? "" : "format cannot be described: ") + format.text;
}

} // namespace

void listFormats(const splicor::JoinPlan& plan, std::ostream& err)
{
    for (const splicor::PlannedInput& input : plan.inputs)
        writeLine(err, formatOf(input));
}

void listConversions(const splicor::JoinPlan& plan, const splicor::ConversionPlan& conversion, std::ostream& err)
{
    const std::string output = support::describe(conversion.output).text;
    // conversion.copied runs parallel to plan.inputs, so it must hold an entry for every input.
    for (std::size_t i = 0; i < plan.inputs.size(); ++i)
        writeLine(err, formatOf(plan.inputs[i]) + (conversion.copied[i] ? ", copied" : ", converted to " + output));
}

void reportChain(const Arguments& args, const splicor::ChainLayout& layout, std::ostream& err)
{
    // A slot length of 0 means the join has no slots, and skipping it also keeps the division
    // below from dividing by zero.
    if (layout.slotFrames != 0) {
        // Empty slots appear in the layout only as padding bytes at the end, so they are counted
        // by dividing by the bytes in a slot. Three entries, slots of 1000 frames, 2-byte frames
        // and 4000 bytes of padding give 3 + 4000 / 2000 = 5. The max() keeps the divisor above
        // zero.
        const std::size_t slots = layout.entries.size()
            + static_cast<std::size_t>(layout.paddingAtEnd
                / (layout.slotFrames * std::max<std::uint64_t>(layout.format.fields.blockAlign, 1)));
        char seconds[32];
        std::snprintf(
            seconds, sizeof seconds, "%.3f", static_cast<double>(layout.slotFrames) / layout.format.fields.sampleRate);
        writeLine(err,
            "slots: " + std::to_string(slots) + " of " + std::to_string(layout.slotFrames) + " frames (" + seconds
                + " s)");
    }
    if (args.markers)
        writeLine(err, "markers: " + std::to_string(layout.entries.size()));
}

void warnAboutClipping(const splicor::JoinPlan& plan, const std::vector<std::uint64_t>& clipped, std::ostream& err)
{
    // Summed per path, in order of first appearance.
    std::vector<std::pair<std::string_view, std::uint64_t>> counts;
    // clipped[i] belongs to plan.inputs[i]. Counts of 3, 0 and 5 for a.wav, b.wav and a.wav again
    // give a single line, 8 samples for a.wav. The paths in counts are views into the plan, not
    // copies.
    for (std::size_t i = 0; i < clipped.size(); ++i) {
        if (clipped[i] == 0)
            continue;
        auto path = std::find_if(
            counts.begin(), counts.end(), [&](const auto& count) { return count.first == plan.inputs[i].path; });
        if (path == counts.end())
            counts.emplace_back(plan.inputs[i].path, clipped[i]);
        else
            path->second += clipped[i];
    }
    for (const auto& [path, count] : counts)
        writeLine(err,
            "warning: " + escaped(path) + ": " + std::to_string(count) + (count == 1 ? " sample" : " samples")
                + " beyond full scale after conversion, clipped");
}

void warnAboutFormats(const splicor::JoinPlan& plan, std::ostream& err)
{
    // Formats in order of first appearance, each with its count.
    std::vector<std::pair<const support::WavFormat*, std::size_t>> groups;
    for (const splicor::PlannedInput& input : plan.inputs) {
        if (support::sameFormat(input.format, support::kFixedFormat))
            continue;
        const support::FormatText text = support::describe(input.format);
        auto group = groups.begin();
        // Formats are grouped by their wording, not field by field, so two that read alike share a
        // line; for those that cannot be described, that wording is the reason. The group keeps a
        // pointer to its first input's format, which stays valid while the plan is unchanged.
        while (group != groups.end() && support::describe(*group->first).text != text.text)
            ++group;
        if (group == groups.end())
            groups.emplace_back(&input.format, 1);
        else
            ++group->second;
    }
    const std::string header = support::describe(support::kFixedFormat).text;
    for (const auto& [format, count] : groups) {
        const bool one = count == 1;
        const support::FormatText text = support::describe(*format);
        std::string line = "warning: " + std::to_string(count) + (one ? " input " : " inputs ");
        if (text.described)
            line += (one ? "is " : "are ") + text.text + "; the output header says " + header + ", so "
                + howTheyPlay(*format, one);
        else
            line += (one ? "has" : "have") + std::string(" a format that cannot be described (") + text.text
                + "); the output header says " + header;
        writeLine(err,
            line + " (--convert converts " + (one ? "it" : "them") + "; --header=first keeps " + (one ? "its" : "their")
                + " format)");
    }
}

void warnAboutPartialFrames(const splicor::JoinPlan& plan, std::ostream& err)
{
    std::set<std::string_view> warned;
    for (const splicor::PlannedInput& input : plan.inputs) {
        // insert() yields false in second for a path already in the set, which drops repeats of a
        // file.
        if (input.partialFrameBytes == 0 || !warned.insert(input.path).second)
            continue;
        const bool one = input.partialFrameBytes == 1;
        writeLine(err,
            "warning: " + escaped(input.path) + ": the last " + std::to_string(input.partialFrameBytes)
                + (one ? " byte" : " bytes") + " of its samples " + (one ? "is" : "are") + " not a whole "
                + std::to_string(input.format.fields.blockAlign) + "-byte frame and " + (one ? "is" : "are")
                + " left out");
    }
}

} // namespace strandle
