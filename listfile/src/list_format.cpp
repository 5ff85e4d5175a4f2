#include "listfile/list_format.h"

#include <algorithm>

namespace listfile {

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kLineEnd = "\r\n";

bool endsWithWav(std::string_view line)
{
    if (line.size() < 3)
        return false;
    const std::string_view tail = line.substr(line.size() - 3);
    // ASCII case folding only: paths are 8-bit code page text, so bytes
    // above 0x7F must never match.
    return std::equal(
        tail.begin(), tail.end(), "wav", [](char c, char lower) { return c == lower || c == lower - ('a' - 'A'); });
}

bool accepted(std::string_view line)
{
    return !line.empty() && line.front() != ';' && endsWithWav(line);
}

// Paths travel on as NUL-terminated strings, so a line holds what stands
// before its first NUL byte.
std::string_view asCString(std::string_view line)
{
    return line.substr(0, line.find('\0'));
}

// How many CR and LF bytes `bytes` starts with. At the start of a line they
// make only empty lines, which are passed over in one go.
std::size_t leadingLineEnds(std::string_view bytes)
{
    std::size_t count = 0;
    while (count < bytes.size() && (bytes[count] == '\n' || bytes[count] == '\r'))
        ++count;
    return count;
}

} // namespace

bool ListParser::feed(std::string_view bytes)
{
    if (ended_)
        return false;
    if (const std::size_t end = bytes.find(kCtrlZ); end != std::string_view::npos) {
        bytes = bytes.substr(0, end);
        ended_ = true;
    }
    for (;;) {
        if (line_.empty() && !lineTooLong_)
            bytes.remove_prefix(leadingLineEnds(bytes));
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos)
            break;
        append(bytes.substr(0, end));
        endLine();
        bytes.remove_prefix(end + 1);
    }
    append(bytes);
    return !ended_;
}

std::vector<std::string> ListParser::finish()
{
    endLine();
    ended_ = true;
    return std::move(paths_);
}

// Adds `text` to the line without its carriage returns. A line that grows
// past the limit is dropped here, and the rest of it up to the LF with it.
void ListParser::append(std::string_view text)
{
    while (!text.empty() && !lineTooLong_) {
        const std::size_t cr = text.find('\r');
        const std::string_view run = text.substr(0, cr);
        if (run.size() > kMaxLineLength - line_.size()) {
            lineTooLong_ = true;
            line_.clear();
        } else {
            line_.append(run);
        }
        text.remove_prefix(cr == std::string_view::npos ? text.size() : cr + 1);
    }
}

void ListParser::endLine()
{
    if (!lineTooLong_) {
        const std::string_view path = asCString(line_);
        if (accepted(path))
            paths_.emplace_back(path);
    }
    line_.clear();
    lineTooLong_ = false;
}

std::vector<std::string> parse(std::string_view bytes)
{
    ListParser parser;
    parser.feed(bytes);
    return parser.finish();
}

std::string format(std::span<const std::string> paths)
{
    std::size_t size = kHeaderLine.size() + kLineEnd.size();
    for (const std::string& path : paths)
        size += path.size() + kLineEnd.size();

    std::string bytes;
    bytes.reserve(size);
    bytes.append(kHeaderLine).append(kLineEnd);
    for (const std::string& path : paths)
        bytes.append(path).append(kLineEnd);
    return bytes;
}

} // namespace listfile
