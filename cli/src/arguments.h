// The command line of strandle, parsed but not yet acted on.
#pragma once

#include "convert/conversion_options.h"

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

    // Action::Split: the marked file, the folder its regions go to, and
    // whether files there may be replaced.
    std::string splitInput;
    std::string splitDirectory;
    bool force = false;
};

Arguments parseArguments(int argc, char* const argv[]);

} // namespace strandle
