// Whole files as bytes, for tests that write inputs and read outputs.
#pragma once

#include "testsupport/wav_builder.h"

#include <string>

namespace fixtures {

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

} // namespace fixtures
