/*
 * Builds a dot-prefixed name in the target's folder from the start of its own name and a
 * hexadecimal mix of process id, a counter shared by the whole process and the clock. The atomic
 * counter gives concurrent calls different values without a lock.
 */
#include "temporary_name.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

#include "support/write_target.h"

namespace support {

namespace {
constexpr std::size_t kMaxBaseLength = 200; // of the target's name kept, for a person to recognise
constexpr std::size_t kMaxAddedLength = 17; // the leading dot and ".<11 hex digits>.tmp"
} // namespace

std::string temporaryNameFor(const std::string& target, std::size_t nameMax)
{
    static std::atomic<unsigned> counter {0};
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() % 1'000'000'000;
    const unsigned long long mix = (static_cast<unsigned long long>(::getpid()) << 40)
        ^ (static_cast<unsigned long long>(counter.fetch_add(1)) << 24) ^ static_cast<unsigned long long>(nanoseconds);

    const std::string folder = directoryOf(target);
    // The comparison keeps the unsigned subtraction from wrapping: a nameMax of 255 keeps 200
    // bytes, 100 keeps 83, and 17 or less keeps none.
    const std::size_t baseLength = std::min(kMaxBaseLength, nameMax > kMaxAddedLength ? nameMax - kMaxAddedLength : 0);
    const std::string base = target.substr(folder.size()).substr(0, baseLength);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%llx.tmp", mix & 0xFFFFFFFFFFFull);
    return folder + "." + base + suffix;
}

} // namespace support
