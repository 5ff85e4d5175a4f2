// What the sound server is handed while a sound plays: the sound's samples in
// a format whose zero bytes are silence, read from the sound as the server
// asks for them, a bounded piece at a time, so a sound of any length starts at
// once and takes little memory.
#pragma once

#include <memory>
#include <vector>

#include "PcmSound.h"

namespace sound {

class PlayedSound {
public:
    explicit PlayedSound(std::unique_ptr<PcmSound> sound);

    // The format the server plays.
    const SoundFormat& Format() const { return format_; }

    // Fills the start of `out` with the next whole frames, at most 1 MiB of
    // them, and returns how many bytes it filled; 0 at the end. A file that
    // fails to read ends the sound there: nothing is thrown.
    std::size_t Read(std::span<char> out);

private:
    std::unique_ptr<PcmSound> sound_;
    SoundFormat format_;
    bool widened8Bit_;
    std::vector<char> narrow_; // 8-bit samples before widening: one piece
};

} // namespace sound
