// The running program's own file path, and what ends the directory part of a path.
#pragma once

#include <string_view>

#include "system/Types.h"

// On Windows either slash, or the colon after a drive letter ("C:STRANDLEW.exe"
// lies in the current folder of drive C:); elsewhere the slash.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/:";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

#ifndef _WIN32 // the system's own call

// module must be null (the running program). Copies at most size - 1 bytes of the
// path and a NUL; returns the bytes copied, or size when the path was cut, or 0 when
// the path cannot be read.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
#endif
