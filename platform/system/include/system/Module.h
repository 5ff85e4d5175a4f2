#pragma once
// The running program's own file path.
#include "system/Types.h"

#ifndef _WIN32 // the system's own call

// module must be null (the running program). Copies at most size - 1 bytes of the
// path and a NUL; returns the bytes copied, or size when the path was cut, or 0 when
// the path cannot be read.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
#endif
