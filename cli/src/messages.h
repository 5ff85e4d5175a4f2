// What strandle prints about files. A file name may hold any byte but NUL and
// '/', terminal escape sequences included, so names are never written raw.
#pragma once

#include <ostream>
#include <string_view>

namespace strandle {

// Writes `text` with its control characters shown as "\xNN" escapes: the
// bytes below 0x20, DEL (0x7F), and the C1 controls U+0080 to U+009F in
// their UTF-8 form (0xC2 0x80 to 0xC2 0x9F), which some terminals obey too.
// Every other byte, valid UTF-8 or not, is written as it is.
void writeEscaped(std::ostream& out, std::string_view text);

// Writes "strandle: <message>" and a line end to `err`, the message escaped.
// Allocates nothing, so it serves when memory has run out.
void printMessage(std::ostream& err, std::string_view message);

} // namespace strandle
