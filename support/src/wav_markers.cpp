/*
 * Writes markers as a "cue " chunk and a "LIST" chunk of type "adtl", and reads them back from a
 * wave file. The cue table gives each point an id and a frame; the list's "labl" and "ltxt"
 * entries add label and length by that id. Reading therefore takes the table first, wherever it
 * stands in the file, and then matches the lists to it through MarkersById. Sizes claimed by the
 * file are checked against the space around them before they are used, and a wrong one throws
 * FileError.
 */
#include "support/wav_markers.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "support/file_error.h"
#include "support/little_endian.h"

namespace support {

namespace {

// A point is six 32-bit fields: id, position, chunk id, chunk start, block start and sample
// offset.
constexpr std::uint32_t kCuePointSize = 24;
constexpr std::uint32_t kCueCountSize = 4;
constexpr std::uint32_t kChunkHeaderSize = 8;
constexpr std::uint32_t kLablFixedSize = 4; // dwName
constexpr std::uint32_t kLtxtFixedSize = 20; // dwName to the code page
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
// Cue points are read this many at a time, so a long table costs few reads
// and a small buffer.
constexpr std::size_t kPointsPerRead = 2048;

// Grows `out` by `count` bytes and gives where they start.
unsigned char* grow(std::vector<unsigned char>& out, std::size_t count)
{
    // The added bytes are zero, which markerChunks relies on for NULs, pad bytes and unused
    // fields. The pointer holds until the vector grows again.
    out.resize(out.size() + count);
    return out.data() + out.size() - count;
}

void append(std::vector<unsigned char>& out, const char* id)
{
    std::memcpy(grow(out, 4), id, 4);
}

void append32(std::vector<unsigned char>& out, std::uint64_t value)
{
    // The value is narrowed without a check, so markerChunks checks its frames, lengths and chunk
    // sizes before it writes.
    writeLe32(grow(out, 4), static_cast<std::uint32_t>(value));
}

std::uint64_t padded(std::uint64_t size)
{
    return size + (size & 1U);
}

std::uint64_t checked32(std::uint64_t value, const char* what)
{
    if (value > kMax32)
        throw std::invalid_argument(
            std::string(what) + " " + std::to_string(value) + " does not fit a marker's 32 bits");
    return value;
}

[[noreturn]] void throwDamage(const ByteSource& source, const std::string& what)
{
    throw FileError(source.name(), "malformed WAV file (" + what + ")");
}

// Reads exactly out.size() bytes, which the caller knows the file holds.
void readExactly(const ByteSource& source, std::uint64_t offset, std::span<unsigned char> out)
{
    // A short read is still possible if the file shrinks after its size was taken, and counts as
    // damage.
    if (source.readAt(offset, out) != out.size())
        throwDamage(source, "it ends inside its markers");
}

void checkInsideFile(const ByteSource& source, const Chunk& chunk)
{
    // Subtracting avoids the overflow that offset + size could have; it requires that the body
    // does not start past the file's end.
    if (chunk.body.size > source.size() - chunk.body.offset)
        throwDamage(
            source, "chunk \"" + std::string(chunk.id.begin(), chunk.id.end()) + "\" runs past the end of the file");
}

std::vector<Marker> readCueTable(const ByteSource& source, const ChunkBody& cue, bool bigEndian)
{
    if (cue.size < kCueCountSize)
        throwDamage(source, "its \"cue \" chunk of " + std::to_string(cue.size) + " bytes has no point count");
    unsigned char countBytes[kCueCountSize];
    readExactly(source, cue.offset, countBytes);
    const std::uint32_t count = read32(countBytes, bigEndian);
    // Counts whole points: a chunk of 76 bytes has room for 3, and so has one of 80, whose last 4
    // bytes are ignored.
    const std::uint64_t room = (cue.size - kCueCountSize) / kCuePointSize;
    // The count is checked against the chunk, which lies inside the file,
    // before anything is allocated for it.
    if (count > room)
        throwDamage(
            source, "its \"cue \" chunk claims " + std::to_string(count) + " points but holds " + std::to_string(room));
    std::vector<Marker> markers;
    markers.reserve(count);
    // The buffer is no larger than the table needs: 5000 points are read as 2048, 2048 and 904,
    // and an empty table reads nothing more.
    std::vector<unsigned char> block(std::min<std::size_t>(count, kPointsPerRead) * kCuePointSize);
    for (std::uint32_t done = 0; done < count;) {
        const auto now = std::min<std::uint32_t>(count - done, kPointsPerRead);
        const std::span<unsigned char> points(block.data(), std::size_t {now} * kCuePointSize);
        readExactly(source, cue.offset + kCueCountSize + std::uint64_t {done} * kCuePointSize, points);
        for (std::uint32_t k = 0; k < now; ++k) {
            const unsigned char* point = points.data() + std::size_t {k} * kCuePointSize;
            // Takes the id at byte 0 and the sample offset at byte 20. Label and length stay unset
            // until a list entry supplies them.
            markers.push_back({read32(point, bigEndian), read32(point + 20, bigEndian), std::nullopt, std::nullopt});
        }
        done += now;
    }
    return markers;
}

// Finds the markers of an id fast however many points there are: (id, index)
// pairs sorted by id.
class MarkersById {
public:
    // Keeps a reference to the vector and indexes into it, so the vector must outlive this object
    // and keep its order, size and ids meanwhile.
    explicit MarkersById(std::vector<Marker>& markers) : markers_(markers)
    {
        order_.reserve(markers.size());
        for (std::size_t k = 0; k < markers.size(); ++k)
            order_.emplace_back(markers[k].id, k);
        std::sort(order_.begin(), order_.end());
    }

    // Calls `give` for every marker with `id`.
    template <class Give> void forId(std::uint32_t id, Give give)
    {
        // Index 0 is the lowest a pair can have, so the search lands on the first marker with this
        // id; further ones follow in table order.
        const auto first
            = std::lower_bound(order_.begin(), order_.end(), std::pair<std::uint32_t, std::size_t> {id, 0});
        for (auto at = first; at != order_.end() && at->first == id; ++at)
            give(markers_[at->second]);
    }

private:
    std::vector<Marker>& markers_;
    std::vector<std::pair<std::uint32_t, std::size_t>> order_;
};

// The entries of one "LIST" chunk of type "adtl".
// `labelBytes` counts down the bytes the labels may still take: the file's
// size in all, so points that share an id cannot multiply a long label
// beyond the memory the file itself would take.
void readAssociatedData(
    const ByteSource& source, const ChunkBody& list, bool bigEndian, MarkersById& byId, std::uint64_t& labelBytes)
{
    const std::uint64_t end = list.offset + list.size;
    // Starts after the "adtl" type, which readMarkers has already read. A remainder too short for
    // an entry's header is ignored.
    for (std::uint64_t at = list.offset + 4; at + kChunkHeaderSize <= end;) {
        unsigned char header[kChunkHeaderSize + kLtxtFixedSize] {};
        const std::uint64_t body = at + kChunkHeaderSize;
        readExactly(source, at, std::span(header, kChunkHeaderSize));
        const std::uint32_t size = read32(header + 4, bigEndian);
        // The loop's condition puts body at or before end, so the subtraction cannot wrap.
        if (size > end - body)
            throwDamage(source, "an entry of its \"adtl\" list runs past the list's end");
        const bool labl = std::memcmp(header, "labl", 4) == 0;
        const bool ltxt = std::memcmp(header, "ltxt", 4) == 0;
        // Entries of another kind, or too short for their fixed fields, are stepped over and not
        // treated as damage.
        if ((labl && size >= kLablFixedSize) || (ltxt && size >= kLtxtFixedSize)) {
            readExactly(source, body, std::span(header + kChunkHeaderSize, labl ? kLablFixedSize : kLtxtFixedSize));
            const std::uint32_t id = read32(header + kChunkHeaderSize, bigEndian);
            if (labl) {
                // The text is read once, when the first marker without a label asks for it. A
                // label whose id no point has is not read at all.
                std::optional<std::string> text;
                byId.forId(id, [&](Marker& marker) {
                    if (marker.label)
                        return;
                    // The first use of a text is not tested, the copies are. In a 1000-byte file a
                    // 400-byte label shared by three points leaves 600, then 200, and throws at
                    // the third.
                    if (text && text->size() > labelBytes)
                        throwDamage(source, "the labels of its points that share an id outgrow the file");
                    if (!text) {
                        std::string bytes(size - kLablFixedSize, '\0');
                        readExactly(source, body + kLablFixedSize,
                            std::span(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()));
                        // Keeps the text up to its first NUL, or whole if there is none.
                        text = bytes.substr(0, bytes.find('\0'));
                    }
                    // The minimum stops the count at 0, since a first use may be larger than what
                    // remains.
                    labelBytes -= std::min<std::uint64_t>(labelBytes, text->size());
                    marker.label = text;
                });
            } else {
                const std::uint32_t frames = read32(header + kChunkHeaderSize + 4, bigEndian);
                byId.forId(id, [&](Marker& marker) {
                    // As with labels, the first entry for a marker wins and later ones change
                    // nothing.
                    if (!marker.frames)
                        marker.frames = frames;
                });
            }
        }
        // An odd-sized entry is followed by a pad byte that its size does not count. The step may
        // pass the end by one, which ends the loop.
        at = body + padded(size);
    }
}

} // namespace

// Checks every marker and adds up the sizes first, so that bad input throws before anything is
// written. Without markers the result is still a cue table of 0 points and an empty list, 24 bytes
// in all.
std::vector<unsigned char> markerChunks(std::span<const MarkerOut> markers)
{
    const std::uint64_t cueSize = kCueCountSize + std::uint64_t {kCuePointSize} * markers.size();
    std::uint64_t listSize = 4;
    for (const MarkerOut& marker : markers) {
        checked32(marker.frame, "frame");
        checked32(marker.frames, "length");
        // A NUL inside would end the label early when it is read back.
        if (marker.label.find('\0') != std::string::npos)
            throw std::invalid_argument("a marker's label holds a NUL");
        // A 4-letter label takes 4 + 4 + 1 = 9 bytes, padded to 10, after its 8-byte header.
        listSize += kChunkHeaderSize + padded(kLablFixedSize + marker.label.size() + 1);
        listSize += kChunkHeaderSize + kLtxtFixedSize;
    }
    checked32(cueSize, "cue chunk size");
    checked32(listSize, "list chunk size");

    std::vector<unsigned char> out;
    out.reserve(2 * kChunkHeaderSize + cueSize + listSize);
    append(out, "cue ");
    append32(out, cueSize);
    append32(out, markers.size());
    for (std::size_t k = 0; k < markers.size(); ++k) {
        // Ids count from 1 in the order of the input; the list entries below repeat them to refer
        // to their point.
        append32(out, k + 1);
        append32(out, markers[k].frame); // dwPosition
        append(out, "data");
        append32(out, 0); // dwChunkStart
        append32(out, 0); // dwBlockStart
        append32(out, markers[k].frame); // dwSampleOffset
    }
    append(out, "LIST");
    append32(out, listSize);
    append(out, "adtl");
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const std::string& label = markers[k].label;
        const std::uint64_t lablSize = kLablFixedSize + label.size() + 1;
        append(out, "labl");
        // The stated size leaves out the pad byte, though listSize counts it.
        append32(out, lablSize);
        append32(out, k + 1);
        unsigned char* text = grow(out, label.size() + 1 + (lablSize & 1U)); // the NUL and pad byte: 0
        std::memcpy(text, label.data(), label.size());
        append(out, "ltxt");
        append32(out, kLtxtFixedSize);
        append32(out, k + 1);
        // Written for a length of 0 as well, so such a marker reads back with a length of 0 and
        // not an unset one.
        append32(out, markers[k].frames);
        append(out, "rgn ");
        grow(out, 8); // country, language, dialect and code page: 0
    }
    return out;
}

std::vector<Marker> readMarkers(const ByteSource& source, const WaveChunks& chunks)
{
    const bool bigEndian = chunks.form == RiffForm::Rifx;
    std::optional<ChunkBody> cue;
    std::vector<ChunkBody> lists;
    forEachChunk(source, chunks, [&](const Chunk& chunk) {
        // The first "cue " chunk counts and later ones are skipped. Lists are collected here
        // because one may stand before the table.
        const bool isCue = chunk.is("cue ") && !cue;
        if (!isCue && !chunk.is("LIST"))
            return true;
        // Placed after the filter, so a chunk of another kind that runs past the end does not stop
        // the markers from being read.
        checkInsideFile(source, chunk);
        if (isCue) {
            cue = chunk.body;
        } else if (chunk.body.size >= 4) {
            unsigned char type[4];
            readExactly(source, chunk.body.offset, type);
            if (std::memcmp(type, "adtl", 4) == 0)
                lists.push_back(chunk.body);
        }
        return true;
    });
    if (!cue)
        return {};
    std::vector<Marker> markers = readCueTable(source, *cue, bigEndian);
    MarkersById byId(markers);
    // One allowance serves all the lists together, so splitting the labels over several lists does
    // not raise the limit.
    std::uint64_t labelBytes = source.size();
    for (const ChunkBody& list : lists)
        readAssociatedData(source, list, bigEndian, byId, labelBytes);
    return markers;
}

} // namespace support
