// Whole files as bytes, for tests that write inputs and read outputs.
#pragma once

#include <string>
#include <string_view>

#include "testsupport/wav_builder.h"

namespace fixtures {

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

// The same for files that hold text, such as list files.
std::string readText(const std::string& path);
void writeText(const std::string& path, std::string_view bytes);

} // namespace fixtures
