#include "classlib/MessageText.h"

#include <algorithm>

namespace {

// A line of a box is cut beyond this length: the start of a path, and its end
// with the longest reason after it, stay.
constexpr std::size_t kShownHead = 72;
constexpr std::size_t kShownTail = 160;

constexpr std::string_view kEllipsis = "…";

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of the character that holds byte `at`.
std::size_t CharacterStart(std::string_view text, std::size_t at)
{
    while (at > 0 && IsContinuationByte(text[at]))
        --at;
    return at;
}

} // namespace

std::string ElidedInTheMiddle(std::string_view text, std::size_t head, std::size_t tail)
{
    if (text.size() <= head + kEllipsis.size() + tail)
        return std::string(text);
    const std::size_t headEnd = CharacterStart(text, head);
    const std::size_t tailStart = CharacterStart(text, text.size() - tail);
    std::string elided;
    elided.reserve(headEnd + kEllipsis.size() + text.size() - tailStart);
    elided.append(text.substr(0, headEnd)).append(kEllipsis).append(text.substr(tailStart));
    return elided;
}

std::string FitForMessageBox(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += ElidedInTheMiddle(text.substr(start, end - start), kShownHead, kShownTail);
        if (end < text.size())
            shown += '\n';
        start = end + 1;
    }
    return shown;
}
