// Work run on a thread of its own while the Win32 message loop goes on.
#pragma once

#include <functional>

#include "system/WindowsHeaders.h"

// True for a message that carries the user's input to a control: a key (but Alt+F4,
// the desktop's request to close), the mouse on a client area or on a control's
// frame (a form's title bar still moves, minimises and closes it), dropped files.
bool IsUserInput(const MSG& message);
// Drops such a message, freeing what it holds (a drop's HDROP).
void DropUserInput(const MSG& message);

// Runs `work` on a thread of its own and returns once it has returned; until then
// `handleMessages` runs each time messages wait (it must drop the user's input),
// and once more at the end, for what came in as the work ended.
void RunBesideMessageLoop(const std::function<void()>& work, const std::function<void()>& handleMessages);
