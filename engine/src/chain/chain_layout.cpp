/*
 * Places every input of a chain in the output and adds up the bytes around it: slot padding, empty
 * slots and marker chunks. planChain measures the inputs that are not silence in frames, settles
 * the slot length, then walks all inputs with a running byte offset that gives each entry its
 * start. Markers come last, since they are built from the finished entries and their pad byte
 * depends on the final sample size.
 */
#include "chain/chain_layout.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>

#include "support/file_error.h"
#include "support/wav_markers.h"

namespace splicor {

namespace {

// The byte digital silence is made of: the zero of unsigned 8-bit samples
// and of the G.711 codes; zero bytes for every other format.
unsigned char silenceByteOf(const support::WavFormat& format)
{
    switch (format.encoding) {
    case support::kFormatPcm:
        return format.fields.bitsPerSample <= 8 ? 0x80 : 0x00;
    case support::kFormatAlaw:
        return 0xD5;
    case support::kFormatMulaw:
        return 0xFF;
    default:
        return 0x00;
    }
}

// Whole frames, the last one counted even when only part of it is there
// (an input of another format under the fixed header).
std::uint64_t framesOf(std::uint64_t bytes, std::uint64_t block)
{
    // Rounds up without adding to `bytes` first, so a large count cannot overflow: 10 bytes at a
    // block of 4 give 2 + 1 = 3 frames.
    return bytes / block + (bytes % block != 0 ? 1 : 0);
}

std::uint64_t slotFrames(const SlotRule& rule, const support::WavFormat& format,
    const std::vector<std::uint64_t>& ownFrames, const std::string& outputName)
{
    // A length in frames wins over one in seconds; with neither, the longest input decides, and a
    // chain of nothing but silence gets 0.
    if (rule.frames)
        return *rule.frames;
    if (rule.seconds) {
        // Half a second at 44100 Hz gives 22050 frames. The range is checked while the value is
        // still a double, because casting one too large for the integer is undefined.
        const double frames = std::round(*rule.seconds * format.fields.sampleRate);
        if (frames < 1 || frames > 0x1p62)
            throw support::FileError(outputName,
                "cannot make slots of " + std::to_string(*rule.seconds) + " s at "
                    + std::to_string(format.fields.sampleRate) + " Hz");
        return static_cast<std::uint64_t>(frames);
    }
    return ownFrames.empty() ? 0 : *std::max_element(ownFrames.begin(), ownFrames.end());
}

constexpr std::uint64_t kMostMarkerFrame = 0xFFFFFFFF;

} // namespace

std::string inputLabel(std::string_view path)
{
#ifdef _WIN32
    const std::size_t folder = path.find_last_of("/\\");
#else
    const std::size_t folder = path.find_last_of('/');
#endif
    std::string_view name = folder == std::string_view::npos ? path : path.substr(folder + 1);
    // ".wav" labels nothing: its name is all extension.
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "kick.01.wav" is labelled "kick.01".
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return std::string(name);
}

ChainLayout planChain(const JoinPlan& plan, const support::WavFormat& format,
    const std::vector<std::uint64_t>& inputBytes, const ChainOptions& options, const std::string& outputName)
{
    ChainLayout layout;
    layout.format = format;
    layout.silenceByte = silenceByteOf(format);
    // At least 1, so that a format with a frame size of 0 is counted in bytes instead of dividing
    // by zero.
    const std::uint64_t block = std::max<std::uint64_t>(format.fields.blockAlign, 1);
    const auto isSilence = [&](std::size_t i) { return i < options.silence.size() && options.silence[i]; };

    std::vector<std::uint64_t> ownFrames;
    for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
        if (!isSilence(i))
            ownFrames.push_back(framesOf(inputBytes[i], block));
    }
    layout.paddingAfter.assign(plan.inputs.size(), 0);
    if (options.slots) {
        layout.slotFrames = slotFrames(*options.slots, format, ownFrames, outputName);
        if (options.slots->count && ownFrames.size() > *options.slots->count)
            throw support::FileError(outputName,
                std::to_string(ownFrames.size()) + " inputs do not fit in " + std::to_string(*options.slots->count)
                    + " slots");
        // The check above keeps this subtraction from wrapping. With 16 slots of 1000 frames, 10
        // inputs and a block of 4, the end gets 6 * 1000 * 4 = 24000 bytes.
        if (options.slots->count)
            layout.paddingAtEnd = (*options.slots->count - ownFrames.size()) * layout.slotFrames * block;
    }

    std::uint64_t at = 0; // bytes
    for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
        if (!isSilence(i)) {
            const std::uint64_t frames = framesOf(inputBytes[i], block);
            if (options.slots) {
                if (frames > layout.slotFrames)
                    throw support::FileError(plan.inputs[i].path,
                        "its " + std::to_string(frames) + " frames do not fit a slot of "
                            + std::to_string(layout.slotFrames) + " frames");
                // Taken in bytes, so a partial last frame is filled up as well: 10 bytes in a slot
                // of 3 frames at a block of 4 get 2 bytes. It cannot go below zero, as the
                // rounded-up frames were just found to fit.
                layout.paddingAfter[i] = layout.slotFrames * block - inputBytes[i];
            }
            layout.entries.push_back({i, inputLabel(plan.inputs[i].path), at / block, frames});
        }
        // Silence inputs move the offset too, though they get no entry and no padding; leaving
        // them out would shift every later start.
        at += inputBytes[i] + layout.paddingAfter[i];
    }
    layout.sampleBytes = at + layout.paddingAtEnd;

    if (options.markers) {
        std::vector<support::MarkerOut> markers;
        markers.reserve(layout.entries.size());
        for (const ChainEntry& entry : layout.entries) {
            if (entry.startFrame > kMostMarkerFrame || entry.frames > kMostMarkerFrame)
                throw support::FileError(outputName,
                    "too long for markers: a cue point states frames up to " + std::to_string(kMostMarkerFrame), EFBIG);
            markers.push_back({entry.startFrame, entry.label, entry.frames});
        }
        // RIFF chunks start at even offsets, so an odd data chunk needs this byte before the first
        // marker chunk. It belongs to the trailer and is not counted in sampleBytes.
        if (layout.sampleBytes % 2 != 0)
            layout.trailer.push_back(0); // the data chunk's pad byte
        const std::vector<unsigned char> chunks = support::markerChunks(markers);
        layout.trailer.insert(layout.trailer.end(), chunks.begin(), chunks.end());
    }
    return layout;
}

} // namespace splicor
