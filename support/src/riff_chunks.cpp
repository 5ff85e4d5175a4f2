#include "support/riff_chunks.h"

#include "support/file_error.h"
#include "support/little_endian.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace support {

namespace {

constexpr std::uint64_t kRiffHeaderSize = 12;
constexpr std::uint64_t kChunkHeaderSize = 8;
constexpr std::size_t kWindowSize = 4096; // the first read covers the chunks of nearly every file

// Serves the small reads of the chunk walk from one window of the source, so
// a typical file costs a single read however many chunks it has.
class WindowedReader {
public:
    explicit WindowedReader(const ByteSource& source) : source_(source) { }

    // Fills `out` from `offset`, with zeros past the end of the source.
    void read(std::uint64_t offset, std::span<unsigned char> out)
    {
        if (!covers(offset, out.size())) {
            start_ = offset;
            length_ = source_.readAt(offset, window_);
            filled_ = true;
        }
        const std::uint64_t held = start_ + length_ > offset ? start_ + length_ - offset : 0;
        const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), held));
        if (available > 0)
            std::memcpy(out.data(), window_.data() + (offset - start_), available);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(available), out.end(), 0);
    }

private:
    const ByteSource& source_;
    std::array<unsigned char, kWindowSize> window_ {};
    std::uint64_t start_ = 0;
    std::uint64_t length_ = 0;
    bool filled_ = false;

    // A window that stopped short ends where the source ends: it covers
    // everything after its start.
    bool covers(std::uint64_t offset, std::size_t count) const
    {
        return filled_ && offset >= start_ && (offset + count <= start_ + length_ || length_ < window_.size());
    }
};

bool hasId(const unsigned char* bytes, const char (&id)[5])
{
    return std::memcmp(bytes, id, 4) == 0;
}

std::string quotedId(const unsigned char* bytes)
{
    std::string text = "\"";
    for (int k = 0; k < 4; ++k)
        text += bytes[k] >= 0x20 && bytes[k] < 0x7F ? static_cast<char>(bytes[k]) : '?';
    return text + "\"";
}

} // namespace

WaveChunks findWaveChunks(const ByteSource& source)
{
    const std::string& name = source.name();
    const std::uint64_t fileSize = source.size();
    WindowedReader reader(source);

    unsigned char riff[kRiffHeaderSize];
    reader.read(0, riff);
    if (fileSize >= kRiffHeaderSize && hasId(riff, "RIFX") && hasId(riff + 8, "WAVE"))
        throw FileError(name, "a big-endian WAV file (RIFX), not supported here");
    if (fileSize < 4 || !hasId(riff, "RIFF"))
        throw FileError(name, "not a WAV file (no RIFF header)");
    if (fileSize < kRiffHeaderSize || !hasId(riff + 8, "WAVE"))
        throw FileError(name, "not a WAV file (no WAVE form type)");

    WaveChunks chunks;
    chunks.riffSize = readLe32(riff + 4);
    std::optional<ChunkBody> format, data;
    for (std::uint64_t chunk = kRiffHeaderSize; chunk + kChunkHeaderSize <= fileSize && !(format && data);) {
        unsigned char header[kChunkHeaderSize];
        reader.read(chunk, header);
        const std::uint32_t size = readLe32(header + 4);
        const std::uint64_t body = chunk + kChunkHeaderSize;
        const std::uint64_t left = fileSize - body;

        if (hasId(header, "data")) {
            // A recorder that was cut off leaves a size it never reached.
            if (!data)
                data = ChunkBody {body, static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left))};
        } else if (size > left) {
            throw FileError(name, "malformed WAV file (chunk " + quotedId(header) + " runs past the end of the file)");
        } else if (hasId(header, "fmt ") && !format) {
            format = ChunkBody {body, size};
            reader.read(body, chunks.formatHead);
        }
        chunk = body + size + (size & 1U);
    }
    if (!format)
        throw FileError(name, data ? "no \"fmt \" chunk" : "no \"fmt \" or \"data\" chunk");
    if (!data)
        throw FileError(name, "no \"data\" chunk");
    chunks.format = *format;
    chunks.data = *data;
    return chunks;
}

FormatFields formatFields(const WaveChunks& chunks)
{
    const unsigned char* head = chunks.formatHead.data();
    return {readLe16(head), readLe16(head + 2), readLe32(head + 4), readLe32(head + 8), readLe16(head + 12),
        readLe16(head + 14)};
}

std::array<unsigned char, kFormatFieldsSize> formatFieldBytes(const FormatFields& fields)
{
    std::array<unsigned char, kFormatFieldsSize> bytes {};
    writeLe16(bytes.data(), fields.formatTag);
    writeLe16(bytes.data() + 2, fields.channels);
    writeLe32(bytes.data() + 4, fields.sampleRate);
    writeLe32(bytes.data() + 8, fields.byteRate);
    writeLe16(bytes.data() + 12, fields.blockAlign);
    writeLe16(bytes.data() + 14, fields.bitsPerSample);
    return bytes;
}

} // namespace support
