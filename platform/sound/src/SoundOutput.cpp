#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace sound {

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
}

SoundOutput::~SoundOutput()
{
    Stop();
}

SoundOutput::Outcome SoundOutput::Play(PcmSound sound)
{
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return Outcome::NoDevice;
    if (!device.isFormatSupported(sound.Format))
        return Outcome::Unplayable;

    reader_.setData(sound.Samples);
    reader_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, sound.Format);
    sink_->start(&reader_);
    if (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
        Stop();
        return Outcome::NoDevice;
    }
    return Outcome::Playing;
}

void SoundOutput::Stop()
{
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    reader_.close();
    reader_.setData(QByteArray());
}

} // namespace sound
