#include "PlayedSound.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace sound {

namespace {

// The most read from the sound at once, whatever the server asks for: the
// memory a sound takes, however long it is.
constexpr std::size_t kLargestPiece = std::size_t(1) << 20;

// PipeWire's PulseAudio server fills an underrun with zero bytes, which in
// unsigned 8-bit samples is full scale, not silence: a click, or a buzz for
// as long as the stream waits. It gets signed 16-bit samples instead; then
// every format the server is handed is signed or float, and zero bytes are
// silence.
SoundFormat PlayedFormat(SoundFormat format)
{
    if (format.Sample == SampleFormat::UInt8)
        format.Sample = SampleFormat::Int16;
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

PlayedSound::PlayedSound(std::unique_ptr<PcmSound> sound)
    : sound_(std::move(sound)), format_(PlayedFormat(sound_->Format())),
      widened8Bit_(sound_->Format().Sample == SampleFormat::UInt8)
{
}

std::size_t PlayedSound::Read(std::span<char> out)
{
    if (!sound_)
        return 0;
    const std::span<char> piece = out.first(std::min(out.size(), kLargestPiece));
    try {
        if (!widened8Bit_)
            return sound_->Read(piece);
        narrow_.resize(piece.size() / 2);
        const std::size_t count = sound_->Read(narrow_);
        Widen8To16(std::span(narrow_).first(count), piece.data());
        return 2 * count;
    } catch (const std::exception&) {
        // A file that fails as it plays ends the sound where it failed; the
        // player shows no message.
        sound_.reset();
        return 0;
    }
}

} // namespace sound
