// Writes the default silence file: a quarter of a second of silence in the
// joined files' own format (the fixed header), so that a first join with
// silence on works out of the box.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

#include "support/wav_format.h"
#include "support/wav_header.h"

namespace {
// A quarter of a second of the fixed format's frames.
constexpr std::uint32_t kSilenceBytes
    = support::kFixedFormat.fields.sampleRate / 4 * support::kFixedFormat.fields.blockAlign;
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_silence OUTPUT.wav\n";
        return 2;
    }
    const char* path = argv[1];
    const auto header = support::fixedHeader(kSilenceBytes);
    const std::vector<char> silence(kSilenceBytes, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    out.write(silence.data(), std::streamsize(silence.size()));
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write: " << std::strerror(errno) << '\n';
        return 1;
    }
    return 0;
}
