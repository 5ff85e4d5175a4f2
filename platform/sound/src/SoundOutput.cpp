#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <cstdint>

namespace sound {

namespace {

// PipeWire's PulseAudio server plays a stream in whole periods of its graph
// and holds back a last piece shorter than one until the client drains, which
// Qt does only once told of the underrun: the sound's last milliseconds would
// come after a gap. Silence after the sound, longer than the longest period
// PipeWire uses (8192 frames), is what is held back instead.
constexpr int kSilenceAfterMicroseconds = 250'000;

// How long a stopped sink is kept (see Stop).
constexpr int kStoppedSinkLifeMilliseconds = 2000;

// The same server fills an underrun with zero bytes, which in unsigned 8-bit
// samples is full scale, not silence: a click before every 8-bit sound and a
// buzz after it for as long as the stream stays open. It gets signed 16-bit
// samples instead.
PcmSound WithoutUnsigned8Bit(PcmSound sound)
{
    if (sound.Format.sampleFormat() != QAudioFormat::UInt8)
        return sound;
    QByteArray wide(sound.Samples.size() * 2, '\0');
    for (qsizetype i = 0; i < sound.Samples.size(); ++i)
        wide[2 * i + 1] = char(std::uint8_t(sound.Samples[i]) ^ 0x80);
    sound.Samples = wide;
    sound.Format.setSampleFormat(QAudioFormat::Int16);
    return sound;
}

// Every format the device is handed is signed or float: zero bytes are silence.
void AppendSilence(PcmSound& sound)
{
    sound.Samples.append(QByteArray(sound.Format.bytesForDuration(kSilenceAfterMicroseconds), '\0'));
}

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

SoundOutput::Outcome SoundOutput::Play(PcmSound sound)
{
    Stop();
    sound = WithoutUnsigned8Bit(std::move(sound));
    AppendSilence(sound);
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
        // Qt's PulseAudio sink may have asked the server to drain its stream
        // and not taken the request back: the answer calls into the sink even
        // after the stream is closed. PipeWire reports an underrun at every
        // period after a sound ends and Qt drains on each, so one is nearly
        // always under way. The sink stays until its answer has surely come.
        QAudioSink* stopped = sink_.release();
        stopped->setParent(this);
        QTimer::singleShot(kStoppedSinkLifeMilliseconds, stopped, &QObject::deleteLater);
    }
    reader_.close();
    reader_.setData(QByteArray());
}

} // namespace sound
