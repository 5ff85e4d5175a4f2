// What the signals that end a process by default (SIGTERM, SIGINT, SIGHUP)
// do while a file is half made. Only signals still at their default action
// are caught, and only while such a guard lives: a program's own handlers
// are left as they are, and the default comes back after the last guard.
// Windows has no such signals; the guards do nothing there.
#pragma once

#include <string>

namespace support {

// While it lives, such a signal first removes the file `name` (a temporary
// name) in the open folder `folder`, then ends the process by that signal as
// before. The folder's descriptor must stay open as long as the guard.
class RemovedOnFatalSignal {
public:
    RemovedOnFatalSignal(int folder, const std::string& name);
    ~RemovedOnFatalSignal();

    RemovedOnFatalSignal(const RemovedOnFatalSignal&) = delete;
    RemovedOnFatalSignal& operator=(const RemovedOnFatalSignal&) = delete;

private:
    int slot_ = -1;
};

// While it lives, such a signal waits: a step that cannot be undone once
// begun runs to its end, and the process ends by the signal when the guard
// goes (at once if it came meanwhile).
class FatalSignalsHeld {
public:
    FatalSignalsHeld();
    ~FatalSignalsHeld();

    FatalSignalsHeld(const FatalSignalsHeld&) = delete;
    FatalSignalsHeld& operator=(const FatalSignalsHeld&) = delete;
};

} // namespace support
