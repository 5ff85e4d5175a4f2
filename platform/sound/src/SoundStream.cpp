#include "SoundStream.h"

#include "SoundLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

namespace sound {

namespace {

// PipeWire's PulseAudio server plays a stream in whole periods of its graph
// and holds back a last piece shorter than one until the client drains, which
// Qt does only once told of the underrun: the sound's last milliseconds would
// come after a gap. Silence after the sound, longer than the longest period
// PipeWire uses (8192 frames), is what is held back instead.
constexpr int kSilenceAfterMicroseconds = 250'000;

// The most read from the sound at once, whatever the sink asks for: the
// memory a sound takes, however long it is.
constexpr qint64 kLargestPiece = qint64(1) << 20;

// The same server fills an underrun with zero bytes, which in unsigned 8-bit
// samples is full scale, not silence: a click before every 8-bit sound and a
// buzz after it for as long as the stream stays open. It gets signed 16-bit
// samples instead; then every format the device is handed is signed or
// float, and zero bytes are silence.
QAudioFormat PlayedFormat(QAudioFormat format)
{
    if (format.sampleFormat() == QAudioFormat::UInt8)
        format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void Widen8To16(std::span<const char> samples, char* out)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[2 * i] = 0;
        out[2 * i + 1] = char(std::uint8_t(samples[i]) ^ 0x80);
    }
}

} // namespace

SoundStream::SoundStream(std::unique_ptr<PcmSound> sound)
    : sound_(std::move(sound)), format_(PlayedFormat(sound_->Format())),
      widened8Bit_(sound_->Format().sampleFormat() == QAudioFormat::UInt8),
      silenceLeft_(format_.bytesForDuration(kSilenceAfterMicroseconds))
{
}

SoundStream::~SoundStream() = default;

void SoundStream::close()
{
    sound_.reset();
    std::vector<char>().swap(narrow_);
    QIODevice::close();
}

std::size_t SoundStream::ReadSound(std::span<char> out)
{
    if (!widened8Bit_)
        return sound_->Read(out);
    narrow_.resize(out.size() / 2);
    const std::size_t count = sound_->Read(narrow_);
    Widen8To16(std::span(narrow_).first(count), out.data());
    return 2 * count;
}

qint64 SoundStream::readData(char* data, qint64 maxSize)
{
    const auto piece = std::span(data, std::size_t(std::min(maxSize, kLargestPiece)));
    if (sound_) {
        try {
            if (const std::size_t count = ReadSound(piece))
                return qint64(count);
        } catch (const std::exception& error) {
            qCInfo(lcSound) << "the sound ends early:" << error.what();
        }
        // Every sample played: the file can go.
        sound_.reset();
    }
    const qint64 frameBytes = format_.bytesPerFrame();
    const qint64 silence = std::min(qint64(piece.size()) / frameBytes * frameBytes, silenceLeft_);
    std::memset(data, 0, std::size_t(silence));
    silenceLeft_ -= silence;
    return silence;
}

qint64 SoundStream::writeData(const char* /*data*/, qint64 /*size*/)
{
    return -1;
}

} // namespace sound
