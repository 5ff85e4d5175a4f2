// Strandle as the programs that link `join_interception` see it. The linker's
// --wrap option (set by that library for whatever links it) turns their calls of
// Strandle into calls of the __wrap_ function below, and gives the engine's own
// function the __real_ name. The names are those of the C++ symbol, spelled here
// with C linkage so that the compiler writes them exactly as the linker makes them.
#include "testsupport/JoinInterception.h"

#include <mutex>
#include <type_traits>
#include <utility>

#include "splicor/strandle.h"

// The names below spell this signature; a change to it must change them too
// (else the __real_ name is left undefined and the link fails).
static_assert(std::is_same_v<decltype(&Strandle), bool (*)(const char*, const char**, std::int32_t)>);

extern "C" {
bool __real__Z8StrandlePKcPS0_i(const char* outputPath, const char** inputPaths, std::int32_t inputCount);
bool __wrap__Z8StrandlePKcPS0_i(const char* outputPath, const char** inputPaths, std::int32_t inputCount);
}

namespace {

// The function is set on the test's thread and called on the engine's.
struct Installed {
    std::mutex mutex;
    JoinFunction join;
};

Installed& Current()
{
    static Installed installed;
    return installed;
}

} // namespace

bool __wrap__Z8StrandlePKcPS0_i(const char* outputPath, const char** inputPaths, std::int32_t inputCount)
{
    JoinFunction join;
    {
        const std::lock_guard lock(Current().mutex);
        join = Current().join;
    }
    if (join)
        return join(outputPath, inputPaths, inputCount);
    return EngineStrandle(outputPath, inputPaths, inputCount);
}

JoinFunction SetJoinFunctionForTesting(JoinFunction join)
{
    const std::lock_guard lock(Current().mutex);
    return std::exchange(Current().join, std::move(join));
}

bool EngineStrandle(const char* outputPath, const char** inputPaths, std::int32_t inputCount)
{
    return __real__Z8StrandlePKcPS0_i(outputPath, inputPaths, inputCount);
}
