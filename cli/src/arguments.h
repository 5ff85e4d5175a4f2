// The command line of strandle, parsed but not yet acted on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/conversion_options.h"

namespace strandle {

// One input source in command-line order: a WAV file, or a list file whose
// accepted paths are joined at its place.
struct Source {
    enum class Kind { Wav, List };
    Kind kind;
    std::string path;

    bool operator==(const Source&) const = default;
};

struct Arguments {
    // Split: write each marked region of splitInput as a file of its own.
    enum class Action { Join, Help, Version, BadUsage, Split };
    Action action = Action::Join;
    std::string problem; // what is wrong, for BadUsage

    std::string output;
    std::optional<std::string> silence;
    std::vector<Source> sources;
    bool verbose = false;
    bool quiet = false; // no warnings
    enum class Header { Fixed, First };
    Header header = Header::Fixed;
    // Set when --convert, -r, -c, -b or --float is given: every input is
    // converted to the output's format. Without it the sample bytes are copied.
    std::optional<splicor::ConversionOptions> conversion;

    // A sample chain: cue points and labels at every input's start (--markers);
    // every input padded to one slot length (--slots, --slot-length); faded in
    // and out (--fade); and a map of where each input lies (--manifest).
    bool markers = false;
    struct Slots {
        std::optional<std::uint32_t> count; // --slots=N: empty slots up to N, never more inputs
        // --slot-length, in frames or in seconds; neither: the longest input's length.
        std::optional<std::uint64_t> frames;
        std::optional<double> seconds;

        bool operator==(const Slots&) const = default;
    };
    std::optional<Slots> slots;
    std::optional<unsigned> fadeMs;
    std::optional<std::string> manifest; // JSON, or CSV when it ends in .csv

    std::string splitInput;
    std::string splitDirectory;
    bool force = false; // --split may replace existing files
};

Arguments parseArguments(int argc, char* const argv[]);

} // namespace strandle
