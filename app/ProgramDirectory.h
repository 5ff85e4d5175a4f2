// Where the running program lies: the silence file it ships with sits beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "system/Module.h"

// `path` up to and including its last separator (one of `separators`, by
// default this system's, see system/Module.h); empty when it has none.
std::string DirectoryOf(std::string_view path, std::string_view separators = kPathSeparators);

// The directory of the running program, read into a buffer of `bufferSize`
// bytes. Empty when the program's path cannot be read or does not fit the
// buffer: a path cut short would name some other directory.
std::string ProgramDirectory(std::int32_t bufferSize);
