// The conversion half of the WAV fuzzer: whatever the reader takes, RF64 and
// big-endian files included, is converted to a format the input's bytes
// choose, and must give exactly the length planned, or be refused with a
// reason before any work.
#pragma once

#include <cstddef>
#include <cstdint>

void checkConversion(const std::uint8_t* data, std::size_t size);
