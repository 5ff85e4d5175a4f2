/*
 * Walks the chunks of a RIFF/WAVE file and gathers its cue points, labels and labelled texts,
 * noting layout faults as text instead of throwing. One walker serves both levels: parseMarkers
 * runs it over the file, and parseAdtl runs it again over the entries of an "adtl" list. All
 * results go into one ParsedMarkers, so what was read before a fault is kept beside its
 * description.
 */
#include "testsupport/marker_parser.h"

#include <cstddef>

namespace fixtures {

namespace {

// Unchecked: four bytes must exist from `at`. The top byte is widened to unsigned before its
// shift, as 24 places could overflow an int.
std::uint32_t le32(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t le16(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string text(const Bytes& bytes, std::size_t at, std::size_t count)
{
    return std::string(
        bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// Calls `visit(id, body, size)` for each chunk from `at` to `end`, checking
// that each lies inside and is padded with a zero byte to an even length.
template <class Visit>
void eachChunk(const Bytes& file, std::size_t at, std::size_t end, ParsedMarkers& out, Visit visit)
{
    while (at + 8 <= end) {
        const std::string id = text(file, at, 4);
        const std::size_t size = le32(file, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because body is at most end here. After an
        // oversized chunk the next header's place is unknown, so the walk stops without visiting
        // it.
        if (size > end - body) {
            out.problems.push_back("chunk " + id + " runs past its parent");
            return;
        }
        visit(id, body, size);
        at = body + size;
        // The pad byte is not counted in the size: a 5-byte body at 20 has its pad at 25 and the
        // next header at 26.
        if (size % 2 == 1) {
            if (at >= end || file[at] != 0)
                out.problems.push_back("chunk " + id + " lacks its zero pad byte");
            ++at;
        }
    }
    if (at != end)
        out.problems.push_back("stray bytes after the last chunk");
}

void parseCue(const Bytes& file, std::size_t body, std::size_t size, ParsedMarkers& out)
{
    const std::uint32_t count = le32(file, body);
    // A 4-byte count, then 24 bytes for each point: two points need 52.
    if (size != 4 + std::size_t {count} * 24) {
        out.problems.push_back("cue chunk size does not match its count");
        return;
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::size_t at = body + 4 + std::size_t {k} * 24;
        out.cues.push_back({le32(file, at), le32(file, at + 4), text(file, at + 8, 4), le32(file, at + 12),
            le32(file, at + 16), le32(file, at + 20)});
    }
}

void parseAdtl(const Bytes& file, std::size_t body, std::size_t size, ParsedMarkers& out)
{
    // Skips the 4-byte list type and stops at the list's own end, so an entry cannot reach into
    // the next chunk.
    eachChunk(file, body + 4, body + size, out, [&](const std::string& id, std::size_t at, std::size_t length) {
        if (id == "labl") {
            // Four bytes of name and at least the NUL. The label "Hi" has length 7, and 7 - 5
            // leaves its two characters.
            if (length < 5 || file[at + length - 1] != 0) {
                out.problems.push_back("labl without a NUL at its end");
                return;
            }
            const std::string bytes = text(file, at + 4, length - 5);
            if (bytes.find('\0') != std::string::npos)
                out.problems.push_back("labl with a NUL inside");
            out.labels.push_back({le32(file, at), bytes});
        } else if (id == "ltxt") {
            if (length < 20) {
                out.problems.push_back("ltxt shorter than its fields");
                return;
            }
            out.texts.push_back({le32(file, at), le32(file, at + 4), text(file, at + 8, 4), le16(file, at + 12),
                le16(file, at + 14), le16(file, at + 16), le16(file, at + 18), text(file, at + 20, length - 20)});
        }
    });
}

} // namespace

ParsedMarkers parseMarkers(const Bytes& file, bool bare)
{
    ParsedMarkers out;
    const std::size_t start = bare ? 0 : 12;
    if (!bare && (file.size() < 12 || text(file, 0, 4) != "RIFF" || text(file, 8, 4) != "WAVE")) {
        out.problems.push_back("not a RIFF/WAVE file");
        return out;
    }
    // The RIFF size leaves out the id and the size field itself, so a 44-byte file says 36. A
    // mismatch is only noted; the walk still goes to the real end of the file.
    if (!bare && le32(file, 4) != file.size() - 8)
        out.problems.push_back("RIFF size is not the file's size less 8");
    eachChunk(file, start, file.size(), out, [&](const std::string& id, std::size_t body, std::size_t size) {
        out.chunkIds.push_back(id);
        if (id == "cue ")
            parseCue(file, body, size, out);
        else if (id == "LIST" && size >= 4 && text(file, body, 4) == "adtl")
            parseAdtl(file, body, size, out);
    });
    return out;
}

} // namespace fixtures
