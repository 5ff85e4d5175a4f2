#include "support/riff_chunks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "support/file_error.h"
#include "support/little_endian.h"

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

bool hasId(const unsigned char* bytes, const char* id)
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

// The form an id names, for a file whose form type is "WAVE".
struct FormId {
    const char* id;
    RiffForm form;
};
constexpr FormId kFormIds[]
    = {{"RIFF", RiffForm::Riff}, {"RIFX", RiffForm::Rifx}, {"RF64", RiffForm::Rf64}, {"BW64", RiffForm::Rf64}};

// What a "ds64" chunk's fixed part holds: the RIFF, data and sample-count
// sizes (8 bytes each) and the length of its table of other chunks' sizes.
constexpr std::uint32_t kDs64Size = 28;
constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFF;

void checkFormId(RiffForm form, const char* id, const std::string& name, AcceptedForms accepted)
{
    if (form == RiffForm::Rifx && !accepted.rifx)
        throw FileError(name, "a big-endian WAV file (RIFX), not supported here");
    if (form == RiffForm::Rf64 && !accepted.rf64)
        throw FileError(name, std::string("a 64-bit WAV file (") + id + "), not supported here");
}

// The sizes of an RF64 file's "ds64" chunk, when it is its first chunk and
// holds them.
struct Ds64 {
    std::uint32_t size = 0; // of the body; 0 when there is no "ds64" chunk
    std::uint64_t riffSize = 0;
    std::uint64_t dataSize = 0;
};

Ds64 readDs64(WindowedReader& reader, std::uint64_t fileSize)
{
    unsigned char chunk[kChunkHeaderSize + kDs64Size];
    reader.read(kRiffHeaderSize, chunk);
    if (fileSize < kRiffHeaderSize + kChunkHeaderSize || !hasId(chunk, "ds64"))
        return {};
    const std::uint64_t left = fileSize - kRiffHeaderSize - kChunkHeaderSize;
    // A chunk that runs past the end is damage the walk reports.
    const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>(readLe32(chunk + 4), left));
    return {size, readLe64(chunk + kChunkHeaderSize), readLe64(chunk + kChunkHeaderSize + 8)};
}

// An RF64 file's data size where its 32-bit field defers to "ds64".
std::uint64_t dataSizeFromDs64(const Ds64& ds64, const char* id, const std::string& name)
{
    const std::string form = std::string("malformed 64-bit WAV file (") + id + ": ";
    if (ds64.size == 0)
        throw FileError(name, form + "its data size is in a \"ds64\" chunk it lacks)");
    if (ds64.size < kDs64Size)
        throw FileError(
            name, form + "its \"ds64\" chunk of " + std::to_string(ds64.size) + " bytes is too short for the sizes)");
    return ds64.dataSize;
}

// Where the chunk after one whose body of `size` bytes starts at `body`
// begins: past its pad byte, or at the end of the file for a chunk that runs
// past it (a cut "data" chunk leaves no chunk after it).
std::uint64_t nextChunk(std::uint64_t body, std::uint64_t size, std::uint64_t fileSize)
{
    return size > fileSize - body ? fileSize : body + size + (size & 1U);
}

} // namespace

WaveChunks findWaveChunks(const ByteSource& source)
{
    return findWaveChunks(source, {.rf64 = true, .rifx = true});
}

WaveChunks findWaveChunks(const ByteSource& source, AcceptedForms accepted)
{
    const std::string& name = source.name();
    const std::uint64_t fileSize = source.size();
    WindowedReader reader(source);

    unsigned char riff[kRiffHeaderSize];
    reader.read(0, riff);
    const bool wave = fileSize >= kRiffHeaderSize && hasId(riff + 8, "WAVE");
    // A file shorter than an id reads as zeros, which name no form.
    const auto known = std::find_if(
        std::begin(kFormIds), std::end(kFormIds), [&](const FormId& form) { return hasId(riff, form.id); });
    // Only a RIFF file that is no WAV file is told apart from other files.
    if (known == std::end(kFormIds) || (known->form != RiffForm::Riff && !wave))
        throw FileError(name, "not a WAV file (no RIFF header)");
    if (!wave)
        throw FileError(name, "not a WAV file (no WAVE form type)");
    checkFormId(known->form, known->id, name, accepted);

    WaveChunks chunks;
    chunks.form = known->form;
    std::memcpy(chunks.riffId, known->id, 4);
    const bool bigEndian = chunks.form == RiffForm::Rifx;
    const Ds64 ds64 = chunks.form == RiffForm::Rf64 ? readDs64(reader, fileSize) : Ds64 {};
    chunks.riffSize = read32(riff + 4, bigEndian);
    if (chunks.riffSize == kSizeInDs64 && ds64.size >= kDs64Size)
        chunks.riffSize = ds64.riffSize;

    std::optional<ChunkBody> format, data;
    for (std::uint64_t chunk = kRiffHeaderSize; chunk + kChunkHeaderSize <= fileSize && !(format && data);) {
        unsigned char header[kChunkHeaderSize];
        reader.read(chunk, header);
        std::uint64_t size = read32(header + 4, bigEndian);
        const std::uint64_t body = chunk + kChunkHeaderSize;
        const std::uint64_t left = fileSize - body;

        if (hasId(header, "data")) {
            if (!data && chunks.form == RiffForm::Rf64 && size == kSizeInDs64)
                size = dataSizeFromDs64(ds64, chunks.riffId, name);
            // A recorder that was cut off leaves a size it never reached.
            if (!data)
                data = ChunkBody {body, std::min(size, left)};
        } else if (size > left) {
            throw FileError(name, "malformed WAV file (chunk " + quotedId(header) + " runs past the end of the file)");
        } else if (hasId(header, "fmt ") && !format) {
            format = ChunkBody {body, size};
            reader.read(body, chunks.formatHead);
        }
        chunk = nextChunk(body, size, fileSize);
    }
    if (!format)
        throw FileError(name, data ? "no \"fmt \" chunk" : "no \"fmt \" or \"data\" chunk");
    if (!data)
        throw FileError(name, "no \"data\" chunk");
    chunks.format = *format;
    chunks.data = *data;
    return chunks;
}

bool Chunk::is(const char* name) const
{
    return hasId(id.data(), name);
}

void forEachChunk(const ByteSource& source, const WaveChunks& chunks, const std::function<bool(const Chunk&)>& visit)
{
    const std::uint64_t fileSize = source.size();
    const bool bigEndian = chunks.form == RiffForm::Rifx;
    WindowedReader reader(source);
    for (std::uint64_t chunk = kRiffHeaderSize; chunk + kChunkHeaderSize <= fileSize;) {
        unsigned char header[kChunkHeaderSize];
        reader.read(chunk, header);
        Chunk found;
        std::memcpy(found.id.data(), header, 4);
        found.body.offset = chunk + kChunkHeaderSize;
        // The walk settled the data chunk's size: an RF64 file states it
        // elsewhere, a cut file holds less.
        found.body.size = found.body.offset == chunks.data.offset ? chunks.data.size : read32(header + 4, bigEndian);
        if (!visit(found))
            return;
        chunk = nextChunk(found.body.offset, found.body.size, fileSize);
    }
}

void checkForm(const WaveChunks& chunks, const std::string& name, AcceptedForms accepted)
{
    checkFormId(chunks.form, chunks.riffId, name, accepted);
}

FormatFields formatFields(const WaveChunks& chunks)
{
    const unsigned char* head = chunks.formatHead.data();
    const bool bigEndian = chunks.form == RiffForm::Rifx;
    return {read16(head, bigEndian), read16(head + 2, bigEndian), read32(head + 4, bigEndian),
        read32(head + 8, bigEndian), read16(head + 12, bigEndian), read16(head + 14, bigEndian)};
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
