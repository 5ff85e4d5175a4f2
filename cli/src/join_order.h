// The paths handed to the engine, in join order.
#pragma once

#include <string>
#include <vector>

#include "arguments.h"

namespace strandle {

// The samples of `sources` in command-line order, each list file replaced by
// the paths it accepts, with `silence` (when given) between each pair.
// Throws support::FileError when a list file cannot be read.
std::vector<std::string> joinOrder(const std::vector<Source>& sources, const std::optional<std::string>& silence);

} // namespace strandle
