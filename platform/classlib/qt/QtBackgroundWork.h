// Work run on a thread of its own while the Qt event loop goes on.
#pragma once

#include <functional>

// Runs `work` on a thread of its own and returns once it has returned. Until then
// the loop runs: it paints the windows and drops the user's input to them.
void RunInBackgroundWithQt(const std::function<void()>& work);
