// A sound on its way to the sound server, read piece by piece as it plays, so
// that no sound is ever held whole, however long: its sample format, and its
// interleaved samples in that format from the first to the last.
#pragma once

#include <cstddef>
#include <span>

namespace sound {

// Samples as the sound server takes them, in the machine's byte order
// (little-endian, as WAV files hold them).
enum class SampleFormat { UInt8, Int16, Int32, Float };

struct SoundFormat {
    int SampleRate = 0;
    int Channels = 0;
    SampleFormat Sample = SampleFormat::Int16;

    std::size_t BytesPerSample() const;
    std::size_t BytesPerFrame() const { return BytesPerSample() * std::size_t(Channels); }
    bool operator==(const SoundFormat&) const = default;
};

class PcmSound {
public:
    virtual ~PcmSound() = default;

    virtual SoundFormat Format() const = 0;
    // Fills the start of `out` with the next whole frames and returns how many
    // bytes it filled: fewer than fit only at the end, 0 once every frame has
    // been read (or `out` holds less than one frame). Throws
    // support::FileError naming the file when reading it fails.
    virtual std::size_t Read(std::span<char> out) = 0;
};

} // namespace sound
