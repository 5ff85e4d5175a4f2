// The event loop, run through the application object whatever the backend.
#include <chrono>
#include <thread>

#include "AppDriver.h"
#include "classlib/Application.h"

namespace driver {

void ProcessEvents()
{
    Application->ProcessMessages();
}

bool ProcessEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace driver
