// The Windows headers, once, with the settings every file of ours that sees them
// shares: no min/max macros, and none of the generic (A/W-choosing) names that
// would rename the class library's own members (TApplication::MessageBox).
#pragma once

#ifndef _WIN32
#error "Windows only"
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// <shellapi.h> needs what <windows.h> defines.
#include <shellapi.h>

#undef MessageBox
