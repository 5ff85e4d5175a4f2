// The list file format: a text file with one WAV path per line.
//
// Written as the header line "; Chainaroo for Win Generated" followed by one
// path per line, every line ending CR LF, each path stored byte for byte.
// Read leniently: CR is dropped wherever it stands, LF ends a line, Ctrl-Z ends
// the file, and only lines that look like WAV paths are kept.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace listfile {

inline constexpr std::string_view kHeaderLine = "; Chainaroo for Win Generated";

// Paths are held in 4096-byte buffers downstream, so a longer line cannot be
// a usable path and is skipped whole.
inline constexpr std::size_t kMaxLineLength = 4095;

// The paths accepted from a list file's bytes, in file order. A line is
// accepted when it is not a comment (first character ';'), is at most
// kMaxLineLength and at least 3 characters long, and ends in "wav" in any
// ASCII case.
std::vector<std::string> parse(std::string_view bytes);

// The bytes of a list file holding `paths` in order.
std::string format(std::span<const std::string> paths);

} // namespace listfile
