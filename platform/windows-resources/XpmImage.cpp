/*
 * Turns XPM source text into pixels. The quoted strings are collected in order: the first gives
 * the dimensions, the next ones fill a palette, and the rest are pixel rows looked up in it. Text
 * outside the quotes is ignored, so the C declaration around them is not checked. The strings and
 * palette keys are views into the caller's text and are used only during the call; the returned
 * image owns its pixels. Malformed input that is detected ends in Fail.
 */
#include "XpmImage.h"

#include <charconv>
#include <map>
#include <sstream>

namespace artwork {
namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& reason)
{
    throw XpmError(name + ": " + reason);
}

// The quoted strings of the C array, in order; comments are skipped.
std::vector<std::string_view> QuotedStrings(std::string_view text, const std::string& name)
{
    std::vector<std::string_view> strings;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string_view::npos)
                Fail(name, "a comment is not closed");
            at = end + 2;
        } else if (text[at] == '"') {
            const std::size_t end = text.find('"', at + 1);
            if (end == std::string_view::npos)
                Fail(name, "a string is not closed");
            strings.push_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            ++at;
        }
    }
    return strings;
}

// Hex digits of one channel scaled to 8 bits ("F" -> 0xFF, "FFFF" -> 0xFF).
std::uint32_t Channel(std::string_view digits)
{
    unsigned value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    const unsigned bits = static_cast<unsigned>(digits.size()) * 4;
    // Wide channels keep their top 8 bits, so "ABCD" gives 0xAB; a single digit is doubled, so "8"
    // gives 0x88. ParseColour has already checked that the digits are hex.
    return bits >= 8 ? value >> (bits - 8) : value * 0x11;
}

std::uint32_t ParseColour(std::string_view colour, const std::string& name)
{
    if (colour == "None" || colour == "none")
        return 0;
    // This wraps round for an empty colour, but then hex is false and the colour is refused.
    const std::size_t digits = colour.size() - 1;
    const bool hex = colour.size() > 1 && colour[0] == '#'
        && colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
    if (!hex || (digits != 3 && digits != 6 && digits != 12))
        Fail(name, "colour \"" + std::string(colour) + "\" is not #RGB, #RRGGBB, #RRRRGGGGBBBB or None");
    const std::size_t width = digits / 3;
    // Alpha is set for every real colour, which keeps black (0xFF000000) apart from transparent
    // (0). "#FF8000" has two digits per channel and gives 0xFFFF8000.
    return 0xFF000000u | Channel(colour.substr(1, width)) << 16 | Channel(colour.substr(1 + width, width)) << 8
        | Channel(colour.substr(1 + 2 * width, width));
}

// One colour line: the pixel's characters, then key/value pairs; the "c" key counts.
std::uint32_t ColourOf(std::string_view line, std::size_t charsPerPixel, const std::string& name)
{
    // The pixel's own characters are cut off first, as they may be blanks or a "c" and would upset
    // the reading in pairs.
    std::istringstream words {std::string(line.substr(charsPerPixel))};
    std::string key;
    std::string value;
    while (words >> key >> value) {
        if (key == "c")
            return ParseColour(value, name);
    }
    Fail(name, "colour line \"" + std::string(line) + "\" has no \"c\" colour");
}

} // namespace

Image ReadXpm(std::string_view text, const std::string& name)
{
    const std::vector<std::string_view> strings = QuotedStrings(text, name);
    if (strings.empty())
        Fail(name, "no XPM values line");
    std::istringstream values {std::string(strings[0])};
    int width = 0;
    int height = 0;
    int colours = 0;
    int charsPerPixel = 0;
    // The upper limits also bound the memory reserved below and keep the encoders' 32-bit sizes
    // from overflowing.
    if (!(values >> width >> height >> colours >> charsPerPixel) || width <= 0 || height <= 0 || colours <= 0
        || charsPerPixel <= 0 || width > 4096 || height > 4096)
        Fail(name, "the values line \"" + std::string(strings[0]) + "\" is not \"width height colours chars\"");
    const auto cpp = static_cast<std::size_t>(charsPerPixel);
    // Strings beyond the announced count are allowed and never looked at.
    if (strings.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height))
        Fail(name, "fewer colour and pixel lines than the values line announces");

    std::map<std::string_view, std::uint32_t> palette;
    for (int k = 1; k <= colours; ++k) {
        const std::string_view line = strings[static_cast<std::size_t>(k)];
        if (line.size() < cpp)
            Fail(name, "colour line " + std::to_string(k) + " is shorter than a pixel");
        // If two lines define the same characters, the later colour replaces the earlier one.
        palette[line.substr(0, cpp)] = ColourOf(line, cpp, name);
    }

    Image image {width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const std::string_view line = strings[static_cast<std::size_t>(1 + colours + row)];
        // The exact length lets the loop below step in whole pixels: 16 pixels of 2 characters
        // need 32.
        if (line.size() != static_cast<std::size_t>(width) * cpp)
            Fail(name, "pixel row " + std::to_string(row + 1) + " is not " + std::to_string(width) + " pixels wide");
        for (std::size_t at = 0; at < line.size(); at += cpp) {
            const auto colour = palette.find(line.substr(at, cpp));
            if (colour == palette.end())
                Fail(name,
                    "pixel row " + std::to_string(row + 1) + " uses \"" + std::string(line.substr(at, cpp))
                        + "\", which is no colour");
            // Rows and pixels are appended in reading order, which gives the top-down layout that
            // Image requires.
            image.pixels.push_back(colour->second);
        }
    }
    return image;
}

} // namespace artwork
