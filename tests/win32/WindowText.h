// A window's text as the screen shows it, read through the wide call (whatever the
// process's code page), as UTF-8.
#pragma once

#include <string>

#include "system/WindowsHeaders.h"

std::string WindowText(HWND window);
