/*
 * Builds a Wave from a single chunk walk: the walk's format head becomes the format model, the
 * plain fields are copied from that model, and the data chunk's place and size are kept. If the
 * walk throws, no Wave exists.
 */
#include "wave.h"

#include <algorithm>
#include <cstring>

#include "support/riff_chunks.h"

namespace splicor {

static_assert(support::kFormatFieldsSize + sizeof Wave::fmtExtra <= support::kFormatHeadSize,
    "the walk reads every fmt byte the Wave keeps");

Wave::Wave(const support::ByteSource& source, support::AcceptedForms accepted)
{
    const support::WaveChunks chunks = support::findWaveChunks(source, accepted);
    // The walk found each of these ids where it looked for it.
    std::memcpy(riffId, chunks.riffId, sizeof riffId);
    // Five bytes are copied, so the literal's NUL comes along.
    std::memcpy(waveId, "WAVE", sizeof waveId);
    std::memcpy(fmtId, "fmt ", sizeof fmtId);
    std::memcpy(dataId, "data", sizeof dataId);
    riffSize = chunks.riffSize;

    format = support::wavFormatOf(chunks);
    fmtSize = format.fmtSize;
    const support::FormatFields& fields = format.fields;
    formatTag = fields.formatTag;
    channels = fields.channels;
    sampleRate = fields.sampleRate;
    byteRate = fields.byteRate;
    blockAlign = fields.blockAlign;
    bitsPerSample = fields.bitsPerSample;
    // The test keeps the subtraction from wrapping on short bodies. A 40-byte body copies 24
    // bytes, and one over 80 is cut to 64.
    if (chunks.format.size > support::kFormatFieldsSize) {
        const std::size_t extra
            = std::min<std::size_t>(chunks.format.size - support::kFormatFieldsSize, sizeof fmtExtra);
        std::memcpy(fmtExtra, chunks.formatHead.data() + support::kFormatFieldsSize, extra);
    }

    dataSize = chunks.data.size;
    dataOffset = chunks.data.offset;
}

} // namespace splicor
