#include "messages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string escaped(std::string_view text)
{
    std::ostringstream out;
    strandle::writeEscaped(out, text);
    return out.str();
}

TEST(MessagesTest, ControlCharactersAreEscapedAndAllElseKept)
{
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"kick.wav", "kick.wav"},
        {"a\x1b[2J\x1b]0;title\x07.wav", "a\\x1b[2J\\x1b]0;title\\x07.wav"},
        {"\t\n\r\x01\x1f\x7f", "\\x09\\x0a\\x0d\\x01\\x1f\\x7f"},
        {"back\\slash x20 \\x1b.wav", "back\\slash x20 \\x1b.wav"},
        // UTF-8 text, a C1 control in UTF-8 (CSI, U+009B), the character just past them (NBSP).
        {"caf\xc3\xa9 \xe3\x82\xb5.wav", "caf\xc3\xa9 \xe3\x82\xb5.wav"},
        {"\xc2\x9b"
         "31m\xc2\x80\xc2\xa0",
            "\\xc2\\x9b31m\\xc2\\x80\xc2\xa0"},
        // Bytes that are not UTF-8 (code page 932 text, Latin-1) stay as they are.
        {"\x83\x54\x83\x93 caf\xe9 \x9b \xc2", "\x83\x54\x83\x93 caf\xe9 \x9b \xc2"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escaped(c.name), c.shown);
}

TEST(MessagesTest, MessageLineHasTheProgramNameAndOneLineEnd)
{
    std::ostringstream err;
    strandle::printMessage(err, "a\nb.wav: cannot open");
    EXPECT_EQ(err.str(), "strandle: a\\x0ab.wav: cannot open\n");
}

} // namespace
