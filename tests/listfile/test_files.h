// Test helpers on top of the engine tests' fixtures: files as byte strings.
#pragma once

#include <string>
#include <string_view>

namespace testfiles {

std::string readText(const std::string& path);
void writeText(const std::string& path, std::string_view bytes);

} // namespace testfiles
