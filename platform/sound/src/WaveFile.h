// Reads a WAV file's bytes into a sound the audio device can play.
#pragma once

#include "PcmSound.h"

#include <QByteArrayView>

#include <stdexcept>

namespace sound {

// Why a file holds nothing this player can play, e.g. "no fmt chunk".
class UnplayableWave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Walks the RIFF chunks for "fmt " and "data". Takes PCM of 8, 16, 24 or 32
// bits (24-bit samples are widened to 32) and 32-bit IEEE float, plain or in
// the extensible format. A data chunk longer than the file is played as far as
// the file goes; a trailing partial frame is dropped. Throws UnplayableWave.
PcmSound ReadWave(QByteArrayView file);

} // namespace sound
