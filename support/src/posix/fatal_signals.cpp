#include "fatal_signals.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace support {

namespace {

constexpr std::array kFatalSignals {SIGTERM, SIGINT, SIGHUP};
constexpr int kSlots = 16; // temporary names that live at once, across threads

// What the handler reads, without allocating or locking: a slot's name is
// written before the slot is marked taken, and stays until it is freed.
struct Slot {
    std::atomic<bool> taken {false};
    int folder = -1;
    char name[PATH_MAX];
};
Slot slots[kSlots];
std::atomic<int> holders {0}; // FatalSignalsHeld guards alive
std::atomic<int> pendingSignal {0}; // a signal that came while held
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Installing and restoring the handlers; never taken by the handler.
std::mutex guardsMutex;
int guards = 0;
std::array<bool, kFatalSignals.size()> installed {};

void removeTemporaryNames() noexcept
{
    for (Slot& slot : slots) {
        if (slot.taken.load())
            ::unlinkat(slot.folder, slot.name, 0);
    }
}

// Ends the process by `signal` with its default action, as if never caught.
void dieBy(int signal) noexcept
{
    struct sigaction byDefault { };
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr); // inside the handler the signal waits until here
}

void onFatalSignal(int signal)
{
    if (holders.load() > 0) {
        pendingSignal.store(signal);
        return;
    }
    removeTemporaryNames();
    dieBy(signal);
}

// The first guard catches the signals that still have their default action.
void addGuard()
{
    if (guards++ > 0)
        return;
    struct sigaction ours { };
    ours.sa_handler = onFatalSignal;
    ours.sa_flags = SA_RESTART;
    ::sigemptyset(&ours.sa_mask);
    for (const int signal : kFatalSignals)
        ::sigaddset(&ours.sa_mask, signal);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction current { };
        installed[i] = ::sigaction(kFatalSignals[i], nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
            && current.sa_handler == SIG_DFL && ::sigaction(kFatalSignals[i], &ours, nullptr) == 0;
    }
}

// The last guard gives the default back, unless another handler has
// replaced ours meanwhile.
void removeGuard()
{
    if (--guards > 0)
        return;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction current { };
        if (installed[i] && ::sigaction(kFatalSignals[i], nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
            && current.sa_handler == onFatalSignal) {
            current.sa_handler = SIG_DFL;
            ::sigaction(kFatalSignals[i], &current, nullptr);
        }
        installed[i] = false;
    }
}

} // namespace

RemovedOnFatalSignal::RemovedOnFatalSignal(int folder, const std::string& name)
{
    const std::lock_guard lock(guardsMutex);
    addGuard();
    if (name.size() >= PATH_MAX)
        return; // no such name can be made
    for (int i = 0; i < kSlots; ++i) {
        if (!slots[i].taken.load()) {
            slots[i].folder = folder;
            std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
            slots[i].taken.store(true);
            slot_ = i;
            return;
        }
    }
}

RemovedOnFatalSignal::~RemovedOnFatalSignal()
{
    const std::lock_guard lock(guardsMutex);
    if (slot_ >= 0)
        slots[slot_].taken.store(false);
    removeGuard();
}

FatalSignalsHeld::FatalSignalsHeld()
{
    const std::lock_guard lock(guardsMutex);
    addGuard();
    holders.fetch_add(1);
}

FatalSignalsHeld::~FatalSignalsHeld()
{
    const std::lock_guard lock(guardsMutex);
    if (holders.fetch_sub(1) == 1) {
        if (const int signal = pendingSignal.exchange(0)) {
            removeTemporaryNames();
            dieBy(signal);
        }
    }
    removeGuard();
}

} // namespace support
