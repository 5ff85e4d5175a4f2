// Splits form description text into tokens: names (dotted names included), integers,
// strings (quoted parts with '' for a quote, #nnn character codes, and + between
// parts, all joined into one UTF-8 string) and the symbols : = [ ] , ( ).
#pragma once

#include <string>
#include <vector>

struct FormToken {
    enum class Kind { Name, Integer, String, Symbol, End };
    Kind kind = Kind::End;
    std::string text; // the name, the symbol, or the string's value
    long long integer = 0;
    int line = 1;
};

// Throws EReadError "<fileName>: line N: <reason>" on a character it cannot place.
std::vector<FormToken> TokenizeForm(const std::string& fileName, const std::string& text);
