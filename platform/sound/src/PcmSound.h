// A sound on its way to the audio device, read piece by piece as it plays, so
// that no sound is ever held whole, however long: its sample format, and its
// interleaved samples in that format from the first to the last.
#pragma once

#include <QAudioFormat>

#include <cstddef>
#include <span>

namespace sound {

class PcmSound {
public:
    virtual ~PcmSound() = default;

    virtual QAudioFormat Format() const = 0;
    // Fills the start of `out` with the next whole frames and returns how many
    // bytes it filled: fewer than fit only at the end, 0 once every frame has
    // been read (or `out` holds less than one frame). Throws
    // support::FileError naming the file when reading it fails.
    virtual std::size_t Read(std::span<char> out) = 0;
};

} // namespace sound
