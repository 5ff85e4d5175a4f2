// A sound read to its end in small pieces, as the audio sink reads it, for the
// tests of what the player reads from a file.
#pragma once

#include "PcmSound.h"

#include <QAudioFormat>
#include <QByteArray>

namespace soundtest {

struct WholeSound {
    QAudioFormat Format;
    QByteArray Samples;
};

// Every sample of `sound`, read a piece at a time; each piece holds more than
// the largest frame but is no whole number of most frames, so a piece's end
// falls inside a frame.
WholeSound ReadWhole(sound::PcmSound& sound);

} // namespace soundtest
