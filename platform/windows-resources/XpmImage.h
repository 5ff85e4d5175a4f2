// A picture read from our XPM artwork, as the Windows resources need it: every
// pixel's colour and whether it shows (the XPM colour "None" does not).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

struct Image {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, rows from the top; a transparent pixel is 0 (black, alpha 0).
    std::vector<std::uint32_t> pixels;
};

// A file that is not an XPM picture we can read; the message names the file.
class XpmError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads XPM 3 text (the C array form): colours as "#RGB", "#RRGGBB",
// "#RRRRGGGGBBBB" or "None" under the "c" key. `name` is used in messages.
Image ReadXpm(std::string_view text, const std::string& name);

} // namespace artwork
