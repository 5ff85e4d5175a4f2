#include "SoundOutput.h"

#include "SoundStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

namespace sound {

namespace {

// How long a stopped sink is kept (see Stop).
constexpr int kStoppedSinkLifeMilliseconds = 2000;

} // namespace

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
}

// The sinks Stop keeps for a while are children of this object and go with it, at
// once: a drain answer still under way when the program quits can then reach a
// deleted sink. Waiting here for them would hold up every quit that follows a
// sound by up to two seconds, so the rare crash at quit is left as it is.
SoundOutput::~SoundOutput()
{
    Stop();
}

SoundOutput::Outcome SoundOutput::Play(std::unique_ptr<PcmSound> sound)
{
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return Outcome::NoDevice;
    auto stream = std::make_unique<SoundStream>(std::move(sound));
    if (!device.isFormatSupported(stream->Format()))
        return Outcome::Unplayable;

    stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    sink_ = std::make_unique<QAudioSink>(device, stream->Format());
    stream_ = stream.release();
    stream_->setParent(this);
    sink_->start(stream_);
    if (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
        Stop();
        return Outcome::NoDevice;
    }
    return Outcome::Playing;
}

void SoundOutput::Stop()
{
    if (!sink_)
        return;
    sink_->stop();
    // Qt's PulseAudio sink may have asked the server to drain its stream
    // and not taken the request back: the answer calls into the sink even
    // after the stream is closed. PipeWire reports an underrun at every
    // period after a sound ends and Qt drains on each, so one is nearly
    // always under way. The sink stays until its answer has surely come, and
    // the stream it reads with it, closed: the sound's file is let go now.
    QAudioSink* stopped = sink_.release();
    stopped->setParent(this);
    stream_->close();
    stream_->setParent(stopped);
    stream_ = nullptr;
    QTimer::singleShot(kStoppedSinkLifeMilliseconds, stopped, &QObject::deleteLater);
}

} // namespace sound
