/*
 * Builds RIFF files in memory from the bottom up and moves byte vectors to and from disk. Small
 * helpers append little-endian numbers and ids, fmtBody and chunkHeader combine them, and riffFile
 * joins the chunks behind the outer header. canonicalWav and joinedFile are fixed uses of
 * riffFile, so a change in its layout reaches the expected results as well as the inputs. The
 * functions share no state, and sizes are written as given, even when they contradict the content.
 */
#include "wav_fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

namespace {

// Bits above the low 16 are dropped: 0x1234 becomes 34 12.
void put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void put32(Bytes& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Appended without padding or a length check: an id that is not 4 characters long shifts all that
// follows.
void putId(Bytes& out, const std::string& id)
{
    out.insert(out.end(), id.begin(), id.end());
}

} // namespace

Bytes fmtBody(const Format& format, std::size_t size)
{
    Bytes body;
    // Bytes per frame, rounded down: 16-bit mono gives 2, and with it a byte rate of 44100 * 2 =
    // 88200.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(format.channels * format.bitsPerSample / 8);
    put16(body, format.tag);
    put16(body, format.channels);
    put32(body, format.sampleRate);
    put32(body, format.sampleRate * blockAlign);
    put16(body, blockAlign);
    put16(body, format.bitsPerSample);
    // The fields above fill 16 bytes, so this runs only for larger sizes; size 18 adds E0 E1.
    for (std::size_t i = body.size(); i < size; ++i)
        body.push_back(static_cast<unsigned char>(0xE0 + (i - 16)));
    // Changes nothing from 16 up. Below that it cuts the tail: size 14 loses bitsPerSample.
    body.resize(size);
    return body;
}

// i * 7 alone would repeat after 256 bytes; the i / 251 term shifts the pattern, so byte 0 is 0
// but byte 256 is 1 for seed 0. Seeds that differ by a multiple of 256 give the same bytes.
Bytes samples(std::size_t count, unsigned seed)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + seed * 31 + i / 251) & 0xFF);
    return bytes;
}

Bytes chunkHeader(const std::string& id, std::uint32_t size)
{
    Bytes header;
    putId(header, id);
    put32(header, size);
    return header;
}

Bytes riffFile(const std::vector<Chunk>& chunks, std::string form, std::optional<std::uint32_t> riffSize, bool padLast)
{
    Bytes content;
    putId(content, form);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        // The size field leaves out the pad byte, as RIFF requires, and padding below goes by the
        // real body length, even when the field lies.
        const Bytes header = chunkHeader(chunk.id, chunk.size.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        content.insert(content.end(), header.begin(), header.end());
        content.insert(content.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 == 1 && (padLast || i + 1 < chunks.size()))
            content.push_back(0);
    }
    Bytes file;
    putId(file, "RIFF");
    // Counts the form type and the chunks but not the 8 bytes before them: 100 data bytes in a
    // canonical file give 4 + 24 + 108 = 136.
    put32(file, riffSize.value_or(static_cast<std::uint32_t>(content.size())));
    file.insert(file.end(), content.begin(), content.end());
    return file;
}

Bytes canonicalWav(const Bytes& data, const Format& format)
{
    // Without the last pad byte, an odd data length still gives a file of exactly 44 bytes plus
    // the data.
    return riffFile({{"fmt ", fmtBody(format)}, {"data", data}}, "WAVE", {}, false);
}

Bytes joinedFile(const Bytes& data)
{
    return canonicalWav(data); // the joined header is the canonical one for mono 44.1 kHz 16-bit
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out buffered write errors, and a failed open too, while they can still
    // be thrown; the destructor would swallow them.
    if (!out.flush())
        throw std::runtime_error("cannot write test file " + path);
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + path);
    // Stream buffer iterators take the bytes raw, without skipping whitespace; an empty file gives
    // an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace fixtures
