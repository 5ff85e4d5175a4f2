// What the Windows implementations of the file calls share.
#pragma once

#include <windows.h>

namespace support {

// The errno value that stands for a Windows error code, so that failure
// reasons read as on Linux.
int errnoFromWin32(DWORD error);

// Opens `path` with CreateFileA, shared with other readers and writers and
// not inherited by child processes; returns a binary-mode C runtime
// descriptor, or -1 with the errno value in `code`.
int openDescriptor(const char* path, DWORD access, DWORD disposition, DWORD flags, int& code);

} // namespace support
