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
    return std::equal(tail.begin(), tail.end(), "wav", [](char c, char lower) {
        return c == lower || c == lower - ('a' - 'A');
    });
}

bool accepted(std::string_view line)
{
    return !line.empty() && line.front() != ';' && endsWithWav(line);
}

// Text without its carriage returns; only a line with a CR inside is copied.
std::string_view withoutCarriageReturns(std::string_view raw, std::string& scratch)
{
    const std::size_t first = raw.find('\r');
    if (first == std::string_view::npos)
        return raw;
    if (first == raw.size() - 1) // the usual CR LF line end
        return raw.substr(0, first);
    scratch.assign(raw);
    scratch.erase(std::remove(scratch.begin(), scratch.end(), '\r'), scratch.end());
    return scratch;
}

// Paths travel on as NUL-terminated strings, so a line holds what stands
// before its first NUL byte.
std::string_view asCString(std::string_view line)
{
    return line.substr(0, line.find('\0'));
}

} // namespace

std::vector<std::string> parse(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find(kCtrlZ));

    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::string scratch;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view raw = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);

        const std::string_view line = withoutCarriageReturns(raw, scratch);
        if (line.size() <= kMaxLineLength && accepted(asCString(line)))
            paths.emplace_back(asCString(line));
    }
    return paths;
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
