// The command line of strandle, parsed but not yet acted on.
#pragma once

#include "convert/conversion_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    enum class Action { Join, Help, Version, BadUsage };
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
    bool markers = false;
    struct Slots {
        std::optional<std::uint32_t> count;
        std::optional<std::uint64_t> frames;
        std::optional<double> seconds;
    };
    std::optional<Slots> slots;
    std::optional<unsigned> fadeMs;
    std::optional<std::string> manifest;
};

Arguments parseArguments(int argc, char* const argv[]);

} // namespace strandle
