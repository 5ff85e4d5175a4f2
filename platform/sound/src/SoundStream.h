// What the audio sink reads while a sound plays: the sound's samples, in a
// format every sound server plays cleanly, then a moment of silence. The
// samples are read from the sound as the sink asks for them, a bounded piece
// at a time, so a sound of any length starts at once and takes little memory.
#pragma once

#include "PcmSound.h"

#include <QIODevice>

#include <memory>
#include <vector>

namespace sound {

class SoundStream : public QIODevice {
public:
    explicit SoundStream(std::unique_ptr<PcmSound> sound);
    ~SoundStream() override;

    // The format the sink plays.
    const QAudioFormat& Format() const { return format_; }

    bool isSequential() const override { return true; }
    // Lets go of the sound (and the file it reads) at once.
    void close() override;

protected:
    // Never throws: a sound whose file fails to read ends there.
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::size_t ReadSound(std::span<char> out);

    std::unique_ptr<PcmSound> sound_;
    QAudioFormat format_;
    bool widened8Bit_;
    qint64 silenceLeft_;
    std::vector<char> narrow_; // 8-bit samples before widening: one piece
};

} // namespace sound
