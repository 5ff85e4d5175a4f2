// Calls the exported join with std::string paths.
#pragma once

#include <string>
#include <vector>

#include "splicor/strandle.h"

namespace fixtures {

// Adapts C++ strings to the exported C join: the pointer list borrows the caller's strings for
// that one call, and strandleError copies the message out afterwards.
inline bool strandle(const std::string& output, const std::vector<std::string>& inputs)
{
    std::vector<const char*> paths;
    for (const std::string& input : inputs)
        paths.push_back(input.c_str());
    return Strandle(output.c_str(), paths.data(), static_cast<std::int32_t>(paths.size()));
}

inline std::string strandleError()
{
    return StrandleError();
}

} // namespace fixtures
