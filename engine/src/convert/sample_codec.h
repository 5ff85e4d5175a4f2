// Samples in file bytes to float and back: the conversion's first and last
// stages. Decoding reads every encoding a WAV input may hold (integer PCM,
// float, A-law, µ-law, either byte order); encoding writes them all,
// dithered when the caller says it lowers the resolution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "support/wav_format.h"

namespace splicor {

enum class SampleKind { Pcm, Float, Alaw, Mulaw };

// How one sample lies in the file: its encoding and the bytes it takes (the
// container, whatever its valid bits: the bits below them are zero).
struct SampleLayout {
    SampleKind kind = SampleKind::Pcm;
    unsigned bytes = 2; // Pcm 1-4, Float 4 or 8, Alaw/Mulaw 1
    unsigned channels = 1;
    bool bigEndian = false; // RIFX files
};

// The layout of a WAV format's samples: the container's width (narrower valid
// bits in it decode at that width, their low bits being zero). Nothing
// decodes a layout of an encoding the codecs do not know (see decodable).
SampleLayout layoutOf(const support::WavFormat& format, bool bigEndian);

// Whether the codecs read (decode) and write (encode) this layout.
bool decodable(const SampleLayout& layout);
bool encodable(const SampleLayout& layout);

// Appends the samples of the whole frames in `bytes` to `out` as float in
// [-1, 1) (float inputs as they are) and returns the number of frames. Bytes
// past the last whole frame are left for the caller, so that blocks cut
// anywhere on frame boundaries decode alike.
std::size_t decodeFrames(const SampleLayout& layout, std::span<const unsigned char> bytes, std::vector<float>& out);

// Writes float samples in the output's layout. With dither, each integer
// sample gets TPDF noise (two independent uniform values of ±0.5 LSB) before
// rounding, from a generator seeded per input, so the same input gives the
// same bytes; without, it rounds. Integer samples beyond full scale are
// clipped and counted. A-law and µ-law are companded from 16-bit samples.
class SampleEncoder {
public:
    SampleEncoder(const SampleLayout& layout, bool dither, std::uint64_t seed);

    // Appends the encoded samples (interleaved, whole frames) to `out`.
    void encode(std::span<const float> samples, std::vector<unsigned char>& out);
    std::uint64_t clippedSamples() const { return clipped_; }

private:
    double nextUniform(); // in [-0.5, 0.5)
    std::int64_t quantise(float sample);

    SampleLayout layout_;
    bool dither_;
    std::uint64_t state_;
    double fullScale_; // in LSBs
    std::uint64_t clipped_ = 0;
};

} // namespace splicor
