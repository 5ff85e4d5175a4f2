// The plain value types of the system calls the program makes. On Windows they are
// the system's own; elsewhere they are defined here on the platform's own word sizes
// (handles and message words are pointer-sized).
#pragma once

#ifdef _WIN32
#include "system/WindowsHeaders.h"
#else
#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Calling-convention marker of the entry point; nothing to say off Windows.
#define WINAPI

// Handles are pointers to opaque objects owned by the layer that made them.
struct HWND__; // a window (see system/WindowHandle.h)
struct HDROP__; // one drop of files (see system/DropFiles.h)
struct HMODULE__; // a loaded module; only the running program (null) is known
using HWND = HWND__*;
using HDROP = HDROP__*;
using HMODULE = HMODULE__*;
using HINSTANCE = HMODULE;
#endif
