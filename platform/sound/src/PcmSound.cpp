/*
 * Gives each sample format's width in bytes, the factor BytesPerFrame multiplies by the channel
 * count.
 */
#include "PcmSound.h"

namespace sound {

std::size_t SoundFormat::BytesPerSample() const
{
    switch (Sample) {
    case SampleFormat::UInt8:
        return 1;
    case SampleFormat::Int16:
        return 2;
    case SampleFormat::Int32:
    case SampleFormat::Float:
        return 4;
    }
    return 0;
}

} // namespace sound
