#include "output_header.h"

#include "support/little_endian.h"
#include "support/file_error.h"

#include <cstring>
#include <string>

namespace splicor {

namespace {
constexpr std::uint32_t kFmtSize = 16;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kByteRate = kSampleRate * kBlockAlign;
} // namespace

std::array<unsigned char, kOutputHeaderSize> outputHeader(std::uint32_t joinedSize)
{
    std::array<unsigned char, kOutputHeaderSize> header{};
    unsigned char* h = header.data();
    std::memcpy(h, "RIFF", 4);
    support::writeLe32(h + 4, joinedSize + 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    support::writeLe32(h + 16, kFmtSize);
    support::writeLe16(h + 20, kPcm);
    support::writeLe16(h + 22, kChannels);
    support::writeLe32(h + 24, kSampleRate);
    support::writeLe32(h + 28, kByteRate);
    support::writeLe16(h + 32, kBlockAlign);
    support::writeLe16(h + 34, kBitsPerSample);
    std::memcpy(h + 36, "data", 4);
    support::writeLe32(h + 40, joinedSize);
    return header;
}

void growJoinedSize(std::uint64_t& joinedSize, std::uint32_t more, std::string_view outputName)
{
    joinedSize += more;
    if (joinedSize > kMaxJoinedSize)
        throw support::FileError(outputName, "too large for a WAV file (more than " + std::to_string(kMaxJoinedSize)
                + " bytes of samples)", EFBIG);
}

} // namespace splicor
