// The audio device end: plays one sound at a time from memory through the
// default output device.
#pragma once

#include "PcmSound.h"

#include <QBuffer>
#include <QObject>

#include <memory>

class QAudioSink;

namespace sound {

class SoundOutput : public QObject {
public:
    enum class Outcome { Playing, NoDevice, Unplayable };

    explicit SoundOutput(QObject* parent);
    ~SoundOutput() override;

    // Cuts off the sound still playing, then starts `sound` and returns at
    // once. Unplayable when the device refuses the sound's format.
    Outcome Play(PcmSound sound);
    // Cuts off the sound still playing.
    void Stop();

private:
    // The sink reads the samples from this buffer while it plays: both stay
    // until the next Play or Stop, so the device's own buffer plays out.
    QBuffer reader_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace sound
