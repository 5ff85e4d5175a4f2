// Feeds arbitrary bytes to the WAV reader, then joins them twice through
// Strandle, into a file and into a device, and checks that all agree: a file
// the reader accepts joins to the fixed header and its whole frames twice over;
// one it rejects fails both joins with the same reason. The chunk walk also
// reads the bytes as every form it knows (RIFX, RF64), as a converting join
// does, and must find its chunks inside them; what it takes is converted as
// well (conversion_check.h).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "conversion_check.h"
#include "splicor/strandle.h"
#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/riff_chunks.h"
#include "support/wav_format.h"
#include "wave.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "wave_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

// The input lives in a memory file, opened by the join through /proc; the
// output goes to a folder made once per run.
struct Workspace {
    Workspace()
    {
        input = ::memfd_create("fuzz-input.wav", MFD_CLOEXEC);
        if (input < 0)
            fail("cannot create a memory file");
        inputPath = "/proc/self/fd/" + std::to_string(input);
        std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/wave-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            fail("cannot create a folder in", pattern);
        folder = pattern;
        outputPath = folder + "/out.wav";
    }
    ~Workspace()
    {
        ::unlink(outputPath.c_str());
        ::rmdir(folder.c_str());
    }

    int input;
    std::string inputPath, folder, outputPath;
};

std::vector<unsigned char> readAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(file);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Workspace workspace;
    checkConversion(data, size);

    const support::MemorySource source(workspace.inputPath, {data, size});
    // Every form, as a converting join walks them: what the walk finds lies
    // inside the input, and a file the library takes is walked the same way.
    std::optional<support::WaveChunks> chunks;
    try {
        chunks = support::findWaveChunks(source);
        if (chunks->format.offset > size || chunks->format.size > size - chunks->format.offset)
            fail("fmt chunk located outside the input");
        if (chunks->data.offset > size || chunks->data.size > size - chunks->data.offset)
            fail("data chunk located outside the input");
        (void)support::describeInFull(support::wavFormatOf(*chunks));
    } catch (const support::FileError&) {
    }

    std::optional<splicor::Wave> wave;
    std::string rejection;
    try {
        wave.emplace(source);
        if (wave->dataOffset > size || wave->dataSize > size - wave->dataOffset)
            fail("samples located outside the input");
        if (!chunks || chunks->data.offset != wave->dataOffset || chunks->data.size != wave->dataSize)
            fail("the library's walk and the walk of every form disagree");
    } catch (const support::FileError& error) {
        rejection = error.what();
    }

    if (::ftruncate(workspace.input, 0) != 0 || ::pwrite(workspace.input, data, size, 0) != static_cast<ssize_t>(size))
        fail("cannot fill the memory file");
    const char* inputs[] = {workspace.inputPath.c_str(), workspace.inputPath.c_str()};
    // A device is written as a stream, not through a new file.
    const bool streamed = Strandle("/dev/null", inputs, 2);
    const std::string streamError = StrandleError();
    const bool joined = Strandle(workspace.outputPath.c_str(), inputs, 2);
    if (streamed != joined)
        fail("file and device joins disagree:", streamError + " / " + StrandleError());

    if (!wave) {
        if (joined)
            fail("join accepted a rejected input:", rejection);
        if (rejection != StrandleError() || rejection != streamError)
            fail("join and reader disagree:", rejection + " / " + StrandleError() + " / " + streamError);
        return 0;
    }
    if (!joined)
        fail("join failed on an accepted input:", StrandleError());
    const std::vector<unsigned char> output = readAll(workspace.outputPath);
    // Whole frames only: a partial last frame is left out.
    const std::size_t samples = wave->dataSize - support::partialFrameBytes(wave->format, wave->dataSize);
    if (output.size() != 44 + 2 * samples)
        fail("wrong output size", std::to_string(output.size()));
    for (int copy = 0; copy < 2; ++copy) {
        if (samples > 0 && std::memcmp(output.data() + 44 + copy * samples, data + wave->dataOffset, samples) != 0)
            fail("samples changed on the way");
    }
    return 0;
}
