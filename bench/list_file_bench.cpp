// Reading and writing a list file of 100,000 paths, and reading one of
// 64 MiB of empty lines.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "listfile/list_file.h"

namespace {

// Three benchmarks time listfile's write and read on a real file in a temporary folder. Each one
// prepares its data and its ScratchList before the state loop, so that setup stays out of the
// timing. The two read benchmarks also check the number of paths returned, so a run that loses
// entries is reported as an error instead of a good time.
constexpr int kPathCount = 100'000;

std::vector<std::string> samplePaths()
{
    std::vector<std::string> paths;
    for (int i = 0; i < kPathCount; ++i) {
        char path[64];
        // Each folder holds 1,000 files: i = 12345 gives folder 012 and hit_012345.wav. The
        // longest path is 38 characters, well within the buffer.
        std::snprintf(path, sizeof path, "C:\\Samples\\Drum Kit %03d\\hit_%06d.wav", i / 1000, i);
        paths.emplace_back(path);
    }
    return paths;
}

// A list file in a private folder, removed at the end.
class ScratchList {
public:
    ScratchList()
    {
        // mkdtemp overwrites the X's in place, so this must be a writable array, not a pointer to
        // a literal.
        char folder[] = "/tmp/list-bench-XXXXXX";
        folder_ = ::mkdtemp(folder) ? folder : "/tmp";
        path_ = folder_ + "/samples.lst";
    }
    ~ScratchList()
    {
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

void BM_WriteList(benchmark::State& state)
{
    const std::vector<std::string> paths = samplePaths();
    const ScratchList list;
    for (auto _ : state)
        listfile::write(list.path(), paths);
    state.SetItemsProcessed(state.iterations() * kPathCount);
}
BENCHMARK(BM_WriteList)->Unit(benchmark::kMillisecond);

void BM_ReadList(benchmark::State& state)
{
    const ScratchList list;
    listfile::write(list.path(), samplePaths());
    for (auto _ : state) {
        const std::vector<std::string> paths = listfile::read(list.path());
        // Keeps the compiler from discarding the result as unused.
        benchmark::DoNotOptimize(paths.data());
        if (paths.size() != kPathCount)
            state.SkipWithError("the list lost paths");
    }
    state.SetItemsProcessed(state.iterations() * kPathCount);
}
BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond);

// 64 MiB of empty lines and one path: the reader's worst case per byte.
void BM_ReadEmptyLines(benchmark::State& state)
{
    constexpr std::size_t kSize = 64u << 20;
    const ScratchList list;
    if (std::FILE* file = std::fopen(list.path().c_str(), "wb")) {
        // The 67,108,864 newlines are built in memory and written in one call.
        const std::string lines(kSize, '\n');
        std::fwrite(lines.data(), 1, lines.size(), file);
        std::fputs("last.wav\n", file);
        std::fclose(file);
    }
    for (auto _ : state) {
        if (listfile::read(list.path()).size() != 1)
            state.SkipWithError("the list lost its path");
    }
    // Counts the newlines alone; the 9 bytes of the last line are left out.
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_ReadEmptyLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
