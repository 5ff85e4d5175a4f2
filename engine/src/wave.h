// One input WAV file as the join sees it: the fields of its RIFF header, its
// "fmt " chunk and its "data" chunk header, and where its samples lie in the
// file; a view of the chunk walk and of the format model built from it
// (support/wav_format.h). The samples themselves stay in the file for the
// join to copy.
#pragma once

#include <cstdint>

#include "support/byte_source.h"
#include "support/riff_chunks.h"
#include "support/wav_format.h"

namespace splicor {

class Wave {
public:
    // Walks the chunks of `source` (see support/riff_chunks.h for the rules),
    // taking the RIFX and RF64 forms only as `accepted` says. Throws
    // support::FileError, naming the source, when it is not a RIFF/WAVE file
    // of an accepted form, lacks a "fmt " or a "data" chunk, or has a chunk
    // other than "data" running past its end.
    explicit Wave(const support::ByteSource& source, support::AcceptedForms accepted = {});

    // Ids hold their 4 characters and a terminating NUL.
    char riffId[5] = {}; // "RIFF", or the accepted form's own
    std::uint64_t riffSize = 0; // stored, never trusted
    char waveId[5] = {};
    char fmtId[5] = {};
    std::uint32_t fmtSize = 0;
    // The 16 bytes from the start of the fmt body, whatever its size: with a
    // 14-byte body, bitsPerSample holds the first two characters of the
    // following chunk's id. Stored as found; only the block alignment decides
    // anything (the join takes whole frames), and only where the body holds it.
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    unsigned char fmtExtra[64] = {}; // fmt body bytes beyond the first 16, as far as they fit
    support::WavFormat format; // the fields above as one model, its encoding resolved
    char dataId[5] = {};
    // The sample bytes the file really holds: the declared size, cut at the
    // end of the file.
    std::uint64_t dataSize = 0;
    std::uint64_t dataOffset = 0;
};

} // namespace splicor
