// What strandle prints about files. A file name may hold any byte but NUL and
// '/', terminal escape sequences included, so names are never written raw.
// Each line goes out in one write, so that the lines of two programs sharing
// a terminal never mix letter by letter.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace strandle {

// `text` with every byte that is not part of printable, valid UTF-8 shown as
// a "\xNN" escape: the controls (below 0x20, DEL, and U+0080 to U+009F, which
// some terminals obey in their 8-bit form as well as in UTF-8), characters
// that turn or break a line's text (bidirectional controls, line and
// paragraph separators), and bytes that are not UTF-8 at all.
std::string escaped(std::string_view text);

// Writes `line` and a line end to `out` in one piece.
void writeLine(std::ostream& out, std::string line);

// Writes "strandle: <message>" and a line end to `err` in one piece, the
// message escaped. Still writes it, piece by piece, when memory has run out.
void printMessage(std::ostream& err, std::string_view message);

} // namespace strandle
