#include "convert/sample_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace splicor {

namespace {

// The sample's bytes as an unsigned number, least significant first in the
// file unless big-endian: assembled byte by byte, so alignment never matters.
// The width is a template argument so that each width's loop is unrolled.
template <unsigned Count> std::uint64_t readUnsigned(const unsigned char* bytes, bool bigEndian)
{
    std::uint64_t value = 0;
    for (unsigned k = 0; k < Count; ++k)
        value |= static_cast<std::uint64_t>(bytes[bigEndian ? Count - 1 - k : k]) << (8 * k);
    return value;
}

template <unsigned Count> void writeUnsigned(unsigned char* bytes, std::uint64_t value, bool bigEndian)
{
    for (unsigned k = 0; k < Count; ++k)
        bytes[bigEndian ? Count - 1 - k : k] = static_cast<unsigned char>(value >> (8 * k));
}

// Calls `run.template operator()<Count>()` with the layout's sample width.
template <typename Run> void withWidth(unsigned bytes, Run&& run)
{
    switch (bytes) {
    case 1:
        return run.template operator()<1>();
    case 2:
        return run.template operator()<2>();
    case 3:
        return run.template operator()<3>();
    case 4:
        return run.template operator()<4>();
    case 8:
        return run.template operator()<8>();
    default:
        throw std::invalid_argument("no codec for samples of this width");
    }
}

// Rounds to the nearest integer, halves to even, as nearbyint does in the
// default rounding mode, for |value| < 2^51: adding 1.5 × 2^52 leaves no
// fraction bits. Without a library call, where the codec spends its time.
double roundToInteger(double value)
{
    constexpr double kShift = 0x1.8p52;
    return (value + kShift) - kShift;
}

// G.711 A-law to 16-bit linear: the segment's step doubled per segment, the
// even bits inverted.
int alawToLinear(unsigned code)
{
    code ^= 0x55;
    int magnitude = static_cast<int>(code & 0x0F) << 4;
    const int segment = static_cast<int>(code & 0x70) >> 4;
    if (segment == 0)
        magnitude += 8;
    else
        magnitude = (magnitude + 0x108) << (segment - 1);
    return (code & 0x80) ? magnitude : -magnitude;
}

// G.711 µ-law to 16-bit linear: biased by 0x84 = 132, all bits inverted.
int mulawToLinear(unsigned code)
{
    code = ~code & 0xFF;
    const int biased = ((static_cast<int>(code & 0x0F) << 3) + 0x84) << ((code & 0x70) >> 4);
    return (code & 0x80) ? 0x84 - biased : biased - 0x84;
}

// The segment of a magnitude: the first whose end reaches it, 8 past the last.
int segmentOf(int magnitude, int firstEnd)
{
    int segment = 0;
    for (int end = firstEnd; segment < 8 && magnitude > end; end = end * 2 + 1)
        ++segment;
    return segment;
}

// 16-bit linear to G.711 A-law: the inverse of alawToLinear, rounding down
// to the segment's step.
unsigned linearToAlaw(int linear)
{
    int magnitude = linear >> 3;
    const unsigned mask = magnitude >= 0 ? 0xD5 : 0x55;
    if (magnitude < 0)
        magnitude = -magnitude - 1;
    const int segment = segmentOf(magnitude, 0x1F);
    if (segment >= 8)
        return 0x7F ^ mask;
    const int step = (magnitude >> (segment < 2 ? 1 : segment)) & 0x0F;
    return static_cast<unsigned>(segment << 4 | step) ^ mask;
}

// 16-bit linear to G.711 µ-law: the inverse of mulawToLinear.
unsigned linearToMulaw(int linear)
{
    int magnitude = linear >> 2;
    const unsigned mask = magnitude < 0 ? 0x7F : 0xFF;
    magnitude = std::min(magnitude < 0 ? -magnitude : magnitude, 8159) + (0x84 >> 2);
    const int segment = segmentOf(magnitude, 0x3F);
    if (segment >= 8)
        return 0x7F ^ mask;
    return static_cast<unsigned>(segment << 4 | ((magnitude >> (segment + 1)) & 0x0F)) ^ mask;
}

template <unsigned Count> float decodeSample(const SampleLayout& layout, const unsigned char* bytes)
{
    const std::uint64_t raw = readUnsigned<Count>(bytes, layout.bigEndian);
    switch (layout.kind) {
    case SampleKind::Pcm: {
        if constexpr (Count == 1) // unsigned, 0x80 the zero
            return static_cast<float>(static_cast<int>(raw) - 128) / 128.0f;
        // The sign bit moved to bit 31 makes every width a 32-bit sample.
        const auto top = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw << (32 - 8 * (Count % 8))));
        return static_cast<float>(static_cast<double>(top) / 2147483648.0);
    }
    case SampleKind::Float:
        if constexpr (Count == 4)
            return std::bit_cast<float>(static_cast<std::uint32_t>(raw));
        return static_cast<float>(std::bit_cast<double>(raw));
    case SampleKind::Alaw:
        return static_cast<float>(alawToLinear(static_cast<unsigned>(raw))) / 32768.0f;
    case SampleKind::Mulaw:
        return static_cast<float>(mulawToLinear(static_cast<unsigned>(raw))) / 32768.0f;
    }
    return 0.0f;
}

} // namespace

SampleLayout layoutOf(const support::WavFormat& format, bool bigEndian)
{
    SampleLayout layout;
    layout.bytes = (format.fields.bitsPerSample + 7u) / 8u;
    layout.channels = format.fields.channels;
    layout.bigEndian = bigEndian;
    switch (format.encoding) {
    case support::kFormatPcm:
        layout.kind = SampleKind::Pcm;
        break;
    case support::kFormatFloat:
        layout.kind = SampleKind::Float;
        break;
    case support::kFormatAlaw:
        layout.kind = SampleKind::Alaw;
        break;
    case support::kFormatMulaw:
        layout.kind = SampleKind::Mulaw;
        break;
    default:
        layout.channels = 0; // decodable() refuses it
    }
    return layout;
}

bool decodable(const SampleLayout& layout)
{
    if (layout.channels == 0)
        return false;
    switch (layout.kind) {
    case SampleKind::Pcm:
        return layout.bytes >= 1 && layout.bytes <= 4;
    case SampleKind::Float:
        return layout.bytes == 4 || layout.bytes == 8;
    case SampleKind::Alaw:
    case SampleKind::Mulaw:
        return layout.bytes == 1;
    }
    return false;
}

bool encodable(const SampleLayout& layout)
{
    return decodable(layout);
}

std::size_t decodeFrames(const SampleLayout& layout, std::span<const unsigned char> bytes, std::vector<float>& out)
{
    if (!decodable(layout))
        throw std::invalid_argument("no decoder for this sample layout");
    const std::size_t frameBytes = std::size_t {layout.bytes} * layout.channels;
    const std::size_t frames = bytes.size() / frameBytes;
    const std::size_t samples = frames * layout.channels;
    const std::size_t start = out.size();
    out.resize(start + samples);
    float* to = out.data() + start;
    const unsigned char* from = bytes.data();
    withWidth(layout.bytes, [&]<unsigned Count>() {
        for (std::size_t i = 0; i < samples; ++i)
            to[i] = decodeSample<Count>(layout, from + i * Count);
    });
    return frames;
}

SampleEncoder::SampleEncoder(const SampleLayout& layout, bool dither, std::uint64_t seed)
    : layout_(layout), dither_(dither), state_(seed)
      // G.711 samples are companded from 16-bit ones.
      ,
      fullScale_(std::ldexp(1.0,
          layout.kind == SampleKind::Alaw || layout.kind == SampleKind::Mulaw ? 15
                                                                              : static_cast<int>(8 * layout.bytes) - 1))
{
    if (!encodable(layout))
        throw std::invalid_argument("no encoder for this sample layout");
}

// splitmix64: small, fast and with no state beyond one number, so each input
// carries its own.
double SampleEncoder::nextUniform()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53 - 0.5;
}

// The sample in LSBs of the output, dithered and rounded, within full scale.
std::int64_t SampleEncoder::quantise(float sample)
{
    double value = std::isnan(sample) ? 0.0 : static_cast<double>(sample) * fullScale_;
    // Digital silence stays silent: dither on it would only add noise
    // between inputs that had none.
    if (dither_ && sample != 0.0f)
        value += nextUniform() + nextUniform();
    // Clipped while still a double: converting one beyond the integer's
    // range is undefined. These are the values that round past full scale
    // (a half rounds to even, and full scale is even).
    if (value >= fullScale_ - 0.5 || value < -fullScale_ - 0.5) {
        ++clipped_;
        return value > 0 ? static_cast<std::int64_t>(fullScale_) - 1 : -static_cast<std::int64_t>(fullScale_);
    }
    return static_cast<std::int64_t>(roundToInteger(value));
}

void SampleEncoder::encode(std::span<const float> samples, std::vector<unsigned char>& out)
{
    const std::size_t start = out.size();
    out.resize(start + samples.size() * layout_.bytes);
    unsigned char* to = out.data() + start;
    const bool bigEndian = layout_.bigEndian;
    withWidth(layout_.bytes, [&]<unsigned Count>() {
        for (const float sample : samples) {
            std::uint64_t bits;
            if (layout_.kind == SampleKind::Float) {
                if constexpr (Count == 4)
                    bits = std::bit_cast<std::uint32_t>(sample);
                else
                    bits = std::bit_cast<std::uint64_t>(static_cast<double>(sample));
            } else {
                std::int64_t value = quantise(sample);
                if (layout_.kind == SampleKind::Alaw)
                    value = linearToAlaw(static_cast<int>(value));
                else if (layout_.kind == SampleKind::Mulaw)
                    value = linearToMulaw(static_cast<int>(value));
                else if constexpr (Count == 1)
                    value += 128; // unsigned, 0x80 the zero
                bits = static_cast<std::uint64_t>(value);
            }
            writeUnsigned<Count>(to, bits, bigEndian);
            to += Count;
        }
    });
}

} // namespace splicor
