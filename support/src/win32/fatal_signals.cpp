#include "fatal_signals.h"

namespace support {

// Windows has no signals that end a process between two calls here: a
// console's Ctrl+C goes to its own control handler.
RemovedOnFatalSignal::RemovedOnFatalSignal(int, const std::string&)
{
}
RemovedOnFatalSignal::~RemovedOnFatalSignal() = default;
FatalSignalsHeld::FatalSignalsHeld() = default;
FatalSignalsHeld::~FatalSignalsHeld() = default;

} // namespace support
