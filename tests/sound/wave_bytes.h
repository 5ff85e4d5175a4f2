// WAV files built byte by byte for the sound tests, in any layout a test needs.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace soundtest {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

QByteArray Le16(std::uint16_t value);
QByteArray Le32(std::uint32_t value);

// A chunk with its 8-byte header and, after an odd body, the pad byte.
QByteArray Chunk(const char* id, const QByteArray& body);
// "RIFF", the size of what follows, "WAVE" and `chunks`.
QByteArray Riff(const QByteArray& chunks);
QByteArray FmtBody(std::uint16_t formatCode, std::uint16_t channels, std::uint32_t sampleRate,
        std::uint16_t blockAlign, std::uint16_t bitsPerSample);
// The extensible fmt body whose sub-format begins with `formatCode`.
QByteArray ExtensibleFmtBody(std::uint16_t formatCode, std::uint16_t channels, std::uint32_t sampleRate,
        std::uint16_t blockAlign, std::uint16_t bitsPerSample);

// A sine tone, the same on every channel.
struct Tone {
    double Seconds = 0.5;
    double Amplitude = 0.5; // of full scale
    double Frequency = 1000;
    std::uint16_t FormatCode = kPcm; // kPcm or kFloat
    int SampleBytes = 2;
    int Channels = 1;
    int SampleRate = 44100;
};

// The tone's interleaved samples, stored as its format says.
QByteArray ToneSamples(const Tone& tone);
// A plain PCM or float file holding the tone.
QByteArray ToneWave(const Tone& tone);

} // namespace soundtest
