/*
 * Turns the text of a form description into a flat list of tokens in one pass. Run skips space and
 * comments, picks a Read method by the next character, and that method leaves pos_ just past what
 * it took. pos_ and line_ are shared by all of them and must move together, since the line goes
 * into each token and each error message. An End token closes the list, even for an empty text,
 * and readers of the list may rely on it.
 */
#include "reader/FormTokenizer.h"

#include <cctype>

#include "classlib/Exceptions.h"

namespace {

bool IsNameStart(char c)
{
    // The cast is needed because the <cctype> functions are undefined for negative char values,
    // which bytes above 127 can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNamePart(char c)
{
    // Digits and dots may continue a name but not start one, so Font.Name is one token.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Code 233 (0xE9) takes the two-byte branch: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Tokenizer {
public:
    Tokenizer(const std::string& fileName, const std::string& text) : fileName_(fileName), text_(text) { }

    std::vector<FormToken> Run()
    {
        std::vector<FormToken> tokens;
        // Skipping before each test of the end keeps trailing space or a last comment from being
        // taken for a token.
        for (SkipSpace(); pos_ < text_.size(); SkipSpace()) {
            const char c = text_[pos_];
            if (IsNameStart(c)) {
                tokens.push_back(ReadName());
            } else if (IsDigit(c) || c == '-' || c == '$') {
                tokens.push_back(ReadInteger());
            } else if (c == '\'' || c == '#') {
                tokens.push_back(ReadString());
            } else if (std::string_view(":=[],()").find(c) != std::string_view::npos) {
                tokens.push_back({FormToken::Kind::Symbol, std::string(1, c), 0, line_});
                ++pos_;
            } else {
                Fail(std::string("unexpected character '") + c + "'");
            }
        }
        tokens.push_back({FormToken::Kind::End, {}, 0, line_});
        return tokens;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw EReadError(fileName_ + ": line " + std::to_string(line_) + ": " + reason);
    }

    void SkipSpace()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n')
                ++line_;
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
                if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                    // Stops at the line break without taking it, so that the outer loop counts the
                    // line. A single '/' is left for Run to reject.
                    while (pos_ < text_.size() && text_[pos_] != '\n')
                        ++pos_;
                    continue;
                }
                return;
            }
            ++pos_;
        }
    }

    FormToken ReadName()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsNamePart(text_[pos_]))
            ++pos_;
        return {FormToken::Kind::Name, text_.substr(start, pos_ - start), 0, line_};
    }

    // Takes an optional '-', then an optional '$' for hexadecimal: "-$10" gives -16. The sign is
    // applied after the conversion, so the digits alone must fit a long long.
    FormToken ReadInteger()
    {
        const bool negative = text_[pos_] == '-';
        if (negative)
            ++pos_;
        const bool hex = pos_ < text_.size() && text_[pos_] == '$';
        if (hex)
            ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))
            && (hex || IsDigit(text_[pos_])))
            ++pos_;
        if (pos_ == start)
            Fail("number expected");
        // Keeps "12ab" from being split into a number and a name; "1.5" is refused too, as '.' is
        // a name part.
        if (pos_ < text_.size() && (IsNamePart(text_[pos_])))
            Fail("bad number");
        const std::string digits = text_.substr(start, pos_ - start);
        long long value = 0;
        try {
            value = std::stoll(digits, nullptr, hex ? 16 : 10);
        } catch (const std::exception&) {
            Fail("number out of range");
        }
        return {FormToken::Kind::Integer, digits, negative ? -value : value, line_};
    }

    // 'text'#13'more' + 'and more': one string.
    FormToken ReadString()
    {
        // The token keeps the line on which the string starts, even when its parts go on over
        // later lines.
        FormToken token {FormToken::Kind::String, {}, 0, line_};
        for (;;) {
            if (pos_ < text_.size() && text_[pos_] == '\'') {
                ReadQuoted(token.text);
            } else if (pos_ < text_.size() && text_[pos_] == '#') {
                ++pos_;
                const std::size_t start = pos_;
                while (pos_ < text_.size() && IsDigit(text_[pos_]))
                    ++pos_;
                // At most seven digits, so stoul below cannot overflow.
                if (pos_ == start || pos_ - start > 7)
                    Fail("character code expected after '#'");
                AppendUtf8(token.text, std::stoul(text_.substr(start, pos_ - start)));
            } else {
                // A '+' joins the next part, possibly on the next line.
                const std::size_t save = pos_;
                const int saveLine = line_;
                SkipSpace();
                if (pos_ < text_.size() && text_[pos_] == '+') {
                    ++pos_;
                    SkipSpace();
                    if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#'))
                        continue;
                    Fail("string expected after '+'");
                }
                pos_ = save;
                line_ = saveLine;
                return token;
            }
        }
    }

    // Starts on the opening quote and ends past the closing one. A doubled quote stands for one,
    // so 'It''s' gives It's, while '' alone gives an empty part. A quoted part cannot span lines.
    void ReadQuoted(std::string& out)
    {
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                Fail("unterminated string");
            if (text_[pos_] == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    out += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            out += text_[pos_++];
        }
    }

    const std::string& fileName_;
    const std::string& text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<FormToken> TokenizeForm(const std::string& fileName, const std::string& text)
{
    return Tokenizer(fileName, text).Run();
}
