#include "whole_sound.h"

#include <array>
#include <stdexcept>
#include <string>

namespace soundtest {

namespace {
// More than the largest frame the tests play (eight bytes), a multiple of none.
constexpr std::size_t kPieceBytes = 11;
} // namespace

WholeSound ReadWhole(sound::PcmSound& sound)
{
    WholeSound whole {sound.Format(), {}};
    const std::size_t frameBytes = whole.Format.BytesPerFrame();
    std::array<char, kPieceBytes> piece;
    while (const std::size_t count = sound.Read(piece)) {
        if (count % frameBytes != 0)
            throw std::logic_error("a piece of " + std::to_string(count) + " bytes: no whole number of frames");
        whole.Samples.append(piece.data(), qsizetype(count));
    }
    return whole;
}

} // namespace soundtest
