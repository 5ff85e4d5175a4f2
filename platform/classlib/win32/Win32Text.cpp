/*
 * Converts captions and paths between 8-bit text and UTF-16, and escapes captions for access keys.
 * Both widening functions share one helper, and ToCodePage goes through UTF-16 because Windows
 * converts between code pages only that way.
 */
#include "win32/Win32Text.h"

#include "system/WindowsHeaders.h"

namespace {
std::wstring ToWide(const std::string& text, UINT codePage)
{
    // The conversion call rejects a zero length.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // This call only measures; with an explicit size, no terminating NUL is counted.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}
} // namespace

std::wstring Widen(const std::string& utf8)
{
    return ToWide(utf8, CP_UTF8);
}

std::wstring WidenCodePage(const std::string& text)
{
    return ToWide(text, CP_ACP);
}

std::string ToCodePage(const std::string& utf8)
{
    const std::wstring wide = Widen(utf8);
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::string WithAccessKey(const std::string& text, int accelIndex)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The index counts input bytes, before any doubling: "A&B" with 2 gives "A&&&B".
        if (static_cast<int>(i) == accelIndex)
            result += '&';
        if (text[i] == '&')
            result += '&';
        result += text[i];
    }
    return result;
}
