// Fitting a message to a message box. Messages name files, and a path may be
// thousands of bytes long: shown whole it makes a box taller or wider than the
// screen and pushes the reason, which comes after the name, out of sight.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` as a message box shows it: every line longer than a box shows whole
// keeps its start and its end (where the reason is) with "…" between. Lines
// of ordinary length are left as they are.
std::string FitForMessageBox(std::string_view text);

// `text` with its middle replaced by "…" when it is longer than `head` +
// `tail` bytes: about `head` bytes of its start and `tail` of its end stay,
// cut between UTF-8 characters.
std::string ElidedInTheMiddle(std::string_view text, std::size_t head, std::size_t tail);
