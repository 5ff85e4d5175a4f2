/*
 * Moves file contents between strings and the fixtures' Bytes by iterator range, so a NUL does not
 * cut them short.
 */
#include "test_files.h"

#include "testsupport/file_bytes.h"

namespace testfiles {

std::string readText(const std::string& path)
{
    const fixtures::Bytes bytes = fixtures::readFile(path);
    return {bytes.begin(), bytes.end()};
}

void writeText(const std::string& path, std::string_view bytes)
{
    fixtures::writeFile(path, fixtures::Bytes(bytes.begin(), bytes.end()));
}

} // namespace testfiles
