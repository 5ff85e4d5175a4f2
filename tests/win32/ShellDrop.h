// A drop of files as the shell makes it, for WM_DROPFILES: a DROPFILES record
// followed by the names, each ending in a NUL, the list in two. The receiver's
// DragFinish frees it.
#pragma once

#include <string>
#include <vector>

#include "system/WindowsHeaders.h"

HDROP MakeShellDrop(const std::vector<std::string>& names);
