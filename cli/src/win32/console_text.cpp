#include "console_text.h"

#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

namespace strandle {

namespace {

// Where the complete UTF-8 sequences of `text` end: a sequence cut short at
// its end waits for its other bytes.
std::size_t completeLength(const std::string& text)
{
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

// A stream's buffer that writes its UTF-8 text to a console as wide characters
// when the stream is flushed (std::cerr: after every output), in one call.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { }

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            pending_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        pending_.append(text, static_cast<std::size_t>(size));
        return size;
    }

    int sync() override
    {
        const std::size_t length = completeLength(pending_);
        if (length == 0)
            return 0;
        const int bytes = static_cast<int>(length);
        std::wstring wide(
            static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, wide.data(), static_cast<int>(wide.size()));
        pending_.erase(0, length);
        for (const wchar_t* at = wide.data(); at != wide.data() + wide.size();) {
            DWORD written = 0;
            const auto left = static_cast<DWORD>(wide.data() + wide.size() - at);
            if (WriteConsoleW(console_, at, left, &written, nullptr) == FALSE || written == 0)
                return -1;
            at += written;
        }
        return 0;
    }

private:
    HANDLE console_;
    std::string pending_;
};

void showOnConsole(std::ostream& stream, DWORD handleName)
{
    HANDLE handle = GetStdHandle(handleName);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetConsoleMode(handle, &mode) == FALSE)
        return; // a file or a pipe
    stream.flush();
    // Never freed: the streams are flushed once more as the program ends, after
    // every object of this program's own is gone.
    stream.rdbuf(new ConsoleBuffer(handle));
}

} // namespace

void showTextOnConsole()
{
    showOnConsole(std::cout, STD_OUTPUT_HANDLE);
    showOnConsole(std::cerr, STD_ERROR_HANDLE);
}

} // namespace strandle
