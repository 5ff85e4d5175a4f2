// A sound read to its end in small pieces, as the sound server asks for it, for the
// tests of what the player reads from a file.
#pragma once

#include <QByteArray>

#include "PcmSound.h"

namespace soundtest {

struct WholeSound {
    sound::SoundFormat Format;
    QByteArray Samples;
};

// Every sample of `sound`, read a piece at a time; each piece holds more than
// the largest frame but is no whole number of most frames, so a piece's end
// falls inside a frame.
WholeSound ReadWhole(sound::PcmSound& sound);

} // namespace soundtest
