// A sound ready for the audio device: its sample format and its interleaved
// samples in that format.
#pragma once

#include <QAudioFormat>
#include <QByteArray>

namespace sound {

struct PcmSound {
    QAudioFormat Format;
    QByteArray Samples;
};

} // namespace sound
