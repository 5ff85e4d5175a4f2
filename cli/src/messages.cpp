#include "messages.h"

#include <new>

namespace strandle {

namespace {

// The length of the UTF-8 sequence at the start of `text` and the code point
// it stands for; 0 when it is not valid UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t decodeUtf8(std::string_view text, char32_t& point)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t least = 0; // the smallest code point that needs this length
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (next & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < least || surrogate || point > 0x10FFFF ? 0 : length;
}

bool isPrintable(char32_t point)
{
    const bool control = point < 0x20 || (point >= 0x7F && point <= 0x9F);
    // Marks and controls that reorder a line's text, and line breaks.
    const bool turnsText = point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x2028 && point <= 0x202E)
        || (point >= 0x2066 && point <= 0x2069);
    return !control && !turnsText;
}

// Hands `text` to `put(data, size)` piece by piece, escaped.
template <typename Put> void escapeTo(std::string_view text, Put&& put)
{
    constexpr char kDigits[] = "0123456789abcdef";
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = decodeUtf8(text, point);
        if (length > 0 && isPrintable(point)) {
            put(text.data(), length);
            text.remove_prefix(length);
            continue;
        }
        // A printable sequence may start at the next byte of an invalid one.
        const std::size_t shown = length > 0 ? length : 1;
        for (std::size_t i = 0; i < shown; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const char escape[] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
            put(escape, sizeof escape);
        }
        text.remove_prefix(shown);
    }
}

constexpr std::string_view kProgramPrefix = "strandle: ";

} // namespace

std::string escaped(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    escapeTo(text, [&](const char* data, std::size_t size) { shown.append(data, size); });
    return shown;
}

void writeLine(std::ostream& out, std::string line)
{
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
}

void printMessage(std::ostream& err, std::string_view message)
{
    try {
        writeLine(err, std::string(kProgramPrefix) + escaped(message));
    } catch (const std::bad_alloc&) {
        err.write(kProgramPrefix.data(), static_cast<std::streamsize>(kProgramPrefix.size()));
        escapeTo(
            message, [&](const char* data, std::size_t size) { err.write(data, static_cast<std::streamsize>(size)); });
        err.put('\n');
        err.flush();
    }
}

} // namespace strandle
