#include "messages.h"

namespace strandle {

namespace {

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// The C1 controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F in UTF-8.
bool isC1Control(unsigned char lead, unsigned char next)
{
    return lead == 0xC2 && next >= 0x80 && next <= 0x9F;
}

void writeHexEscape(std::ostream& out, unsigned char byte)
{
    constexpr char kDigits[] = "0123456789abcdef";
    out << '\\' << 'x' << kDigits[byte >> 4] << kDigits[byte & 0xF];
}

} // namespace

void writeEscaped(std::ostream& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i + 1 < text.size() && isC1Control(byte, static_cast<unsigned char>(text[i + 1]))) {
            writeHexEscape(out, byte);
            writeHexEscape(out, static_cast<unsigned char>(text[++i]));
        } else if (isControl(byte)) {
            writeHexEscape(out, byte);
        } else {
            out << text[i];
        }
    }
}

void printMessage(std::ostream& err, std::string_view message)
{
    err << "strandle: ";
    writeEscaped(err, message);
    err << '\n';
}

} // namespace strandle
