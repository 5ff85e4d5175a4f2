// Files dropped from the desktop: a window registered with DragAcceptFiles gets each
// drop as a WM_DROPFILES message whose WParam is an HDROP; the names come out through
// DragQueryFileA, in the order the desktop gave them.
#pragma once

#include "system/Types.h"

#ifndef _WIN32 // the system's own call

// Turns the acceptance of file drops on or off for the whole window (all its children).
void DragAcceptFiles(HWND window, BOOL accept);

// index 0xFFFFFFFF: the number of names. buffer null: the length of name `index`
// without its NUL. Otherwise copies at most size - 1 bytes of the name and a NUL and
// returns the number of bytes copied (without the NUL). A bad index or handle gives 0.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);

// Ends the handler's use of the drop; later queries answer 0.
void DragFinish(HDROP drop);
#endif
