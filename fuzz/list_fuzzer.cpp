// Feeds arbitrary bytes to the list file parser, whole and in pieces of
// varying size, and checks both against a plain reading of the format: split
// at Ctrl-Z, then at LF, drop CRs, skip lines over the limit, cut at NUL.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "listfile/list_format.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "list_fuzzer: %s\n", what);
    std::abort();
}

bool endsWithWav(std::string_view line)
{
    if (line.size() < 3)
        return false;
    std::string tail(line.substr(line.size() - 3));
    for (char& c : tail)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return tail == "wav";
}

std::vector<std::string> modelParse(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        start = end + 1;
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (line.size() > listfile::kMaxLineLength)
            continue;
        line.resize(std::min(line.size(), line.find('\0')));
        if (!line.empty() && line[0] != ';' && endsWithWav(line))
            paths.push_back(line);
    }
    return paths;
}

// The bytes fed in pieces whose sizes follow from the input's first byte, so
// the fuzzer also explores where the pieces break lines and CR LF pairs.
std::vector<std::string> parseInPieces(std::string_view bytes)
{
    const std::size_t step = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 97;
    listfile::ListParser parser;
    for (std::size_t at = 0, size = step; at < bytes.size(); at += size, size = size * 7 % 4099 + 1) {
        if (!parser.feed(bytes.substr(at, size)) && parser.feed("more.wav\n"))
            fail("bytes were taken after the Ctrl-Z");
    }
    return parser.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = modelParse(bytes);
    if (listfile::parse(bytes) != expected)
        fail("the whole file parses differently from the format's reading");
    if (parseInPieces(bytes) != expected)
        fail("the file in pieces parses differently from the whole file");
    return 0;
}
