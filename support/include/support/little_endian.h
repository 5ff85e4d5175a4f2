// Integers in file bytes, assembled and laid out by shifts so that neither
// the host's byte order nor alignment matters: little-endian as WAV files
// hold them, and big-endian for the RIFX files that hold them the other way.
#pragma once

#include <cstdint>

namespace support {

inline std::uint16_t readLe16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t readLe32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::uint64_t readLe64(const unsigned char* bytes)
{
    return readLe32(bytes) | static_cast<std::uint64_t>(readLe32(bytes + 4)) << 32;
}

inline std::uint16_t readBe16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

inline std::uint32_t readBe32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(readBe16(bytes)) << 16 | readBe16(bytes + 2);
}

// In the byte order a file states.
inline std::uint16_t read16(const unsigned char* bytes, bool bigEndian)
{
    return bigEndian ? readBe16(bytes) : readLe16(bytes);
}

inline std::uint32_t read32(const unsigned char* bytes, bool bigEndian)
{
    return bigEndian ? readBe32(bytes) : readLe32(bytes);
}

inline void writeLe16(unsigned char* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

inline void writeLe32(unsigned char* bytes, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<unsigned char>(value >> (8 * k));
}

inline void writeLe64(unsigned char* bytes, std::uint64_t value)
{
    writeLe32(bytes, static_cast<std::uint32_t>(value));
    writeLe32(bytes + 4, static_cast<std::uint32_t>(value >> 32));
}

} // namespace support
