/*
 * Fetches the text into a buffer with one unit more for the NUL, then cuts both it and the UTF-8
 * result to the counts the calls return.
 */
#include "WindowText.h"

std::string WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    // Each UTF-16 unit makes at most three bytes of UTF-8.
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
        utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}
