// The virtual key codes the program's key handlers compare with: the system's own on
// Windows, the same values elsewhere.
#pragma once

#include "system/Types.h"

#ifndef _WIN32
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_DELETE = 0x2E;
#endif
