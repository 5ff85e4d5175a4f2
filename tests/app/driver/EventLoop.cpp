// The event loop, run through the application object whatever the backend.
#include <chrono>
#include <future>
#include <thread>

#include "AppDriver.h"
#include "classlib/Application.h"

namespace driver {
namespace {
// The cases run on the program's main thread, which runs its loop.
const std::thread::id loopThread = std::this_thread::get_id();
} // namespace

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

void RunOnLoopThread(const std::function<void()>& call)
{
    if (std::this_thread::get_id() == loopThread)
        return call();
    std::promise<void> ran;
    Post([&call, &ran] {
        try {
            call();
            ran.set_value();
        } catch (...) {
            ran.set_exception(std::current_exception());
        }
    });
    ran.get_future().get();
}

} // namespace driver
