#include "messages.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using strandle::escaped;

TEST(MessagesTest, EverythingButPrintableUtf8IsEscaped)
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
        // Bytes that are not UTF-8: code page 932 text, Latin-1, the 8-bit CSI
        // (0x9B), a sequence cut short at the end.
        {"\x83\x54\x83\x93 caf\xe9 \x9b[2J \xc2", "\\x83T\\x83\\x93 caf\\xe9 \\x9b[2J \\xc2"},
        // Forms UTF-8 forbids (overlong '/', a surrogate, past U+10FFFF), each
        // byte escaped and the text after it kept; a sequence whose second
        // byte starts a valid one.
        {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe3\xc3\xa9",
            "\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe3\xc3\xa9"},
        // Characters that turn the text of the line (right-to-left override,
        // isolate) or break it (line separator); a 4-byte character kept.
        {"evil\xe2\x80\xae"
         "vaw.exe \xe2\x81\xa6 \xe2\x80\xa8 \xf0\x9f\x8e\xb5",
            "evil\\xe2\\x80\\xae"
            "vaw.exe \\xe2\\x81\\xa6 \\xe2\\x80\\xa8 \xf0\x9f\x8e\xb5"},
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
