#include "wave.h"

#include "little_endian.h"
#include "support/file_error.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace splicor {

namespace {

constexpr std::uint64_t kRiffHeaderSize = 12;
constexpr std::uint64_t kChunkHeaderSize = 8;
constexpr std::size_t kFormatFieldsSize = 16;
constexpr std::size_t kWindowSize = 4096; // the first read covers the chunks of nearly every file

// Serves the small reads of the chunk walk from one window of the source, so
// a typical file costs a single read however many chunks it has.
class WindowedReader {
public:
    explicit WindowedReader(const ByteSource& source) : source_(source) {}

    // Fills `out` from `offset`, with zeros past the end of the source.
    void read(std::uint64_t offset, std::span<unsigned char> out)
    {
        if (offset < start_ || offset + out.size() > start_ + length_) {
            start_ = offset;
            length_ = source_.readAt(offset, window_);
        }
        const std::uint64_t held = start_ + length_ > offset ? start_ + length_ - offset : 0;
        const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), held));
        std::memcpy(out.data(), window_.data() + (offset - start_), available);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(available), out.end(), 0);
    }

private:
    const ByteSource& source_;
    std::array<unsigned char, kWindowSize> window_{};
    std::uint64_t start_ = 0;
    std::uint64_t length_ = 0;
};

void copyId(char (&id)[5], const unsigned char* bytes)
{
    std::memset(id, 0, sizeof id);
    for (int k = 0; k < 4 && bytes[k] != 0; ++k)
        id[k] = static_cast<char>(bytes[k]);
}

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

// The format fields come from the 16 bytes after the chunk header whatever
// the chunk's size, as in the canonical layout; the rest of the body goes to
// fmtExtra as far as it holds.
void readFormat(Wave& wave, WindowedReader& reader, std::uint64_t body, std::uint32_t size)
{
    unsigned char fields[kFormatFieldsSize];
    reader.read(body, fields);
    wave.formatTag = readLe16(fields);
    wave.channels = readLe16(fields + 2);
    wave.sampleRate = readLe32(fields + 4);
    wave.byteRate = readLe32(fields + 8);
    wave.blockAlign = readLe16(fields + 12);
    wave.bitsPerSample = readLe16(fields + 14);
    if (size > kFormatFieldsSize) {
        const std::size_t extra = std::min<std::size_t>(size - kFormatFieldsSize, sizeof wave.fmtExtra);
        reader.read(body + kFormatFieldsSize, std::span(wave.fmtExtra, extra));
    }
}

} // namespace

Wave::Wave(const ByteSource& source)
{
    const std::string& name = source.name();
    const std::uint64_t fileSize = source.size();
    WindowedReader reader(source);

    unsigned char riff[kRiffHeaderSize];
    reader.read(0, riff);
    if (fileSize < 4 || !hasId(riff, "RIFF"))
        throw support::FileError(name, "not a WAV file (no RIFF header)");
    if (fileSize < kRiffHeaderSize || !hasId(riff + 8, "WAVE"))
        throw support::FileError(name, "not a WAV file (no WAVE form type)");
    copyId(riffId, riff);
    riffSize = readLe32(riff + 4);
    copyId(waveId, riff + 8);

    bool fmtSeen = false;
    for (std::uint64_t chunk = kRiffHeaderSize; chunk + kChunkHeaderSize <= fileSize;) {
        unsigned char header[kChunkHeaderSize];
        reader.read(chunk, header);
        const std::uint32_t size = readLe32(header + 4);
        const std::uint64_t body = chunk + kChunkHeaderSize;
        const std::uint64_t left = fileSize - body;

        if (hasId(header, "data")) {
            if (!fmtSeen)
                throw support::FileError(name, "no \"fmt \" chunk before the \"data\" chunk");
            copyId(dataId, header);
            dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left));
            dataOffset = body;
            return;
        }
        if (size > left)
            throw support::FileError(name, "malformed WAV file (chunk " + quotedId(header) + " runs past the end of the file)");

        if (hasId(header, "fmt ") && !fmtSeen) {
            fmtSeen = true;
            copyId(fmtId, header);
            fmtSize = static_cast<std::int32_t>(size);
            readFormat(*this, reader, body, size);
        }
        chunk = body + size + (size & 1U);
    }
    throw support::FileError(name, fmtSeen ? "no \"data\" chunk" : "no \"fmt \" or \"data\" chunk");
}

} // namespace splicor
