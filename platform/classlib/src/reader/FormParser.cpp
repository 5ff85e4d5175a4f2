/*
 * Builds the FormObject tree of a form description by recursive descent with one token of
 * lookahead. ParseForm has the whole text split into tokens first, then Parser walks them through
 * pos_, the one position that the Read methods share and move forward. ReadObject calls itself for
 * a nested object and ReadProperty for any other name, and ReadProperty goes on to ReadValue and
 * ReadSet. The first token that does not fit throws EReadError, so a caller gets a whole tree or
 * none.
 */
#include <algorithm>
#include <cctype>

#include "classlib/Exceptions.h"
#include "reader/FormTokenizer.h"
#include "reader/FormTree.h"

namespace {

// Only a is lowered, so b has to be given in lower case: "OBJECT" matches "object". The lengths
// count too, so "ends" is not "end".
bool SameWord(const std::string& a, const char* b)
{
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
        [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
}

class Parser {
public:
    Parser(const std::string& fileName, std::vector<FormToken> tokens) : fileName_(fileName), tokens_(std::move(tokens))
    {
    }

    FormObject Run()
    {
        FormObject root = ReadObject();
        if (Peek().kind != FormToken::Kind::End)
            Fail(Peek(), "text after the form's last 'end'");
        return root;
    }

private:
    [[noreturn]] void Fail(const FormToken& at, const std::string& reason) const
    {
        throw EReadError(fileName_ + ": line " + std::to_string(at.line) + ": " + reason);
    }
    // Has no bounds check: it relies on the End token that TokenizeForm puts last and that Next
    // never steps over.
    const FormToken& Peek() const { return tokens_[pos_]; }
    const FormToken& Next()
    {
        const FormToken& token = tokens_[pos_];
        // End is not consumed, so reading on at the end of the text gives End again instead of
        // running off the vector.
        if (token.kind != FormToken::Kind::End)
            ++pos_;
        return token;
    }
    bool IsSymbol(const FormToken& token, char symbol) const
    {
        return token.kind == FormToken::Kind::Symbol && token.text[0] == symbol;
    }
    void Expect(char symbol)
    {
        const FormToken& token = Next();
        if (!IsSymbol(token, symbol))
            Fail(token, std::string("'") + symbol + "' expected");
    }
    const std::string& ExpectName(const char* what)
    {
        const FormToken& token = Next();
        if (token.kind != FormToken::Kind::Name)
            Fail(token, std::string(what) + " expected");
        return token.text;
    }

    // object Name: TClass  properties...  objects...  end
    FormObject ReadObject()
    {
        const FormToken& keyword = Next();
        if (keyword.kind != FormToken::Kind::Name || !SameWord(keyword.text, "object"))
            Fail(keyword, "'object' expected");
        FormObject object;
        object.line = keyword.line;
        object.name = ExpectName("component name");
        Expect(':');
        object.className = ExpectName("class name");
        for (;;) {
            const FormToken& token = Peek();
            // A missing 'end' shows up here, as the End token with the text's last line.
            if (token.kind != FormToken::Kind::Name)
                Fail(token, "property, 'object' or 'end' expected");
            if (SameWord(token.text, "end")) {
                Next();
                return object;
            }
            // Properties and nested objects may come in any mixture; each list keeps its own order
            // from the text.
            if (SameWord(token.text, "object")) {
                object.children.push_back(ReadObject());
            } else {
                object.properties.push_back(ReadProperty());
            }
        }
    }

    FormProperty ReadProperty()
    {
        FormProperty property;
        property.line = Peek().line;
        // ReadObject has already seen that this token is a name, so its kind is not checked again.
        property.name = Next().text;
        Expect('=');
        property.value = ReadValue();
        return property;
    }

    FormValue ReadValue()
    {
        const FormToken& token = Next();
        FormValue value;
        switch (token.kind) {
        case FormToken::Kind::Integer:
            value.kind = FormValue::Kind::Integer;
            value.integer = token.integer;
            return value;
        case FormToken::Kind::String:
            value.kind = FormValue::Kind::String;
            value.text = token.text;
            return value;
        case FormToken::Kind::Name:
            value.kind = FormValue::Kind::Name;
            value.text = token.text;
            return value;
        case FormToken::Kind::Symbol:
            // The '[' is consumed by now; ReadSet starts at the first member or at ']'.
            if (IsSymbol(token, '['))
                return ReadSet();
            break;
        case FormToken::Kind::End:
            break;
        }
        Fail(token, "value expected");
    }

    FormValue ReadSet()
    {
        FormValue value;
        value.kind = FormValue::Kind::Set;
        // The empty set is taken here because the loop below wants a name first; for the same
        // reason "[a,]" fails with "set member expected".
        if (IsSymbol(Peek(), ']')) {
            Next();
            return value;
        }
        for (;;) {
            value.names.push_back(ExpectName("set member"));
            const FormToken& token = Next();
            if (IsSymbol(token, ']'))
                return value;
            if (!IsSymbol(token, ','))
                Fail(token, "',' or ']' expected");
        }
    }

    // Refers to the caller's string, so a Parser must not outlive it; ParseForm uses one only
    // within a single expression.
    const std::string& fileName_;
    std::vector<FormToken> tokens_;
    std::size_t pos_ = 0;
};

} // namespace

FormObject ParseForm(const std::string& fileName, const std::string& text)
{
    return Parser(fileName, TokenizeForm(fileName, text)).Run();
}
