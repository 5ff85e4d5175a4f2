// The audio device end: plays one sound at a time through the default output
// device, read from the sound as it plays.
#pragma once

#include "PcmSound.h"

#include <QObject>

#include <memory>

class QAudioSink;

namespace sound {

class SoundStream;

class SoundOutput : public QObject {
public:
    enum class Outcome { Playing, NoDevice, Unplayable };

    explicit SoundOutput(QObject* parent);
    ~SoundOutput() override;

    // Cuts off the sound still playing, then starts `sound` and returns at
    // once. Unplayable when the device refuses the sound's format.
    Outcome Play(std::unique_ptr<PcmSound> sound);
    // Cuts off the sound still playing.
    void Stop();

private:
    // The sink reads the samples from this stream while it plays: both stay
    // until the next Play or Stop, so the device's own buffer plays out.
    SoundStream* stream_ = nullptr;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace sound
