/*
 * Moves whole files to and from memory in binary mode; the text functions go through the byte
 * ones, so line endings stay as they are. Failures throw, which stops a test before it works on
 * missing data.
 */
#include "testsupport/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this check after the flush covers those
    // too.
    if (!out.flush())
        throw std::runtime_error("cannot write test file " + path);
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string readText(const std::string& path)
{
    const Bytes bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}

void writeText(const std::string& path, std::string_view bytes)
{
    writeFile(path, Bytes(bytes.begin(), bytes.end()));
}

} // namespace fixtures
