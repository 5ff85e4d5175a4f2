#include "temporary_name.h"

#include "support/write_target.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace support {

namespace {
constexpr std::size_t kMaxBaseLength = 200; // leaves room for the suffix within NAME_MAX
} // namespace

std::string temporaryNameFor(const std::string& target)
{
    static std::atomic<unsigned> counter {0};
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() % 1'000'000'000;
    const unsigned long long mix = (static_cast<unsigned long long>(::getpid()) << 40)
        ^ (static_cast<unsigned long long>(counter.fetch_add(1)) << 24) ^ static_cast<unsigned long long>(nanoseconds);

    const std::string folder = directoryOf(target);
    const std::string base = target.substr(folder.size()).substr(0, kMaxBaseLength);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%llx.tmp", mix & 0xFFFFFFFFFFFull);
    return folder + "." + base + suffix;
}

} // namespace support
