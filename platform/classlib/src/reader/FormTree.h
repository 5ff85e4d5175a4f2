// A form description as read: objects with their class, properties and children.
#pragma once

#include <string>
#include <vector>

struct FormValue {
    enum class Kind { Integer, String, Name, Set };
    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string text; // String value, or Name (an identifier: True, bsSingle)
    std::vector<std::string> names; // Set members
};

struct FormProperty {
    std::string name; // may be dotted: Font.Name
    FormValue value;
    int line = 0;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Parses the text; throws EReadError "<fileName>: line N: <reason>".
FormObject ParseForm(const std::string& fileName, const std::string& text);
