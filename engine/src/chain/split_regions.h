// The regions a marked file splits into, and the names of their files:
// decided from the markers alone, before any file is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/wav_markers.h"

namespace splicor {

struct SplitRegion {
    std::uint64_t firstFrame = 0;
    std::uint64_t frames = 0;
    std::string fileName; // "kick.wav", "kick (2).wav", "007.wav"
};

struct SplitRegions {
    std::vector<SplitRegion> regions; // in frame order
    std::vector<std::string> warnings; // labels not used, regions cut or skipped
};

// The regions of `markers` in a data chunk of `totalFrames` frames, in frame
// order (points at the same frame in the cue table's order): each from its
// point for its "ltxt" length where it has one, else to the next point at a
// later frame, or to the end of the data. A region running past the data is
// cut at its end, and one starting at or past it holds nothing and is skipped,
// each with a warning, so that a damaged table still gives what the data
// holds. Each is named "LABEL.wav" from its label where that is usable
// (usableLabel), else by its number in frame order, zero-padded to at least
// three digits and as many as the count needs ("001.wav"), with a warning when
// a label was there but not usable; a name already taken by an earlier region
// gets " (2)", " (3)" and so on before ".wav".
SplitRegions splitRegions(const std::vector<support::Marker>& markers, std::uint64_t totalFrames, std::size_t nameMax);

// Whether "LABEL.wav" names a file inside the folder it is written to, and
// the reason when it does not: non-empty, no '/', '\\', NUL or control
// character, neither "." nor "..", and "LABEL.wav" no longer than
// `nameMax` bytes. On Windows the characters it forbids in names (<>:"|?*)
// are refused too.
struct LabelCheck {
    bool usable;
    std::string reason;
};
LabelCheck usableLabel(const std::string& label, std::size_t nameMax);

} // namespace splicor
