/*
 * Renders a chain's layout as JSON or CSV text and puts that text in a file that gets its name
 * only on commit. Both renderers walk the layout's entries and look up each path in the join plan,
 * so the two must belong together. StagedManifest writes the text in its constructor, syncs it on
 * a thread of its own, and joins that thread before it looks at the result or lets the file go.
 */
#include "chain/manifest.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "support/file_error.h"
#include "support/file_system.h"

namespace splicor {

namespace {

// A number as JSON and CSV readers take it back exactly: the shortest form
// that reads as the same double.
std::string numberText(double value)
{
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room here and its error code needs no check. The text is not null-terminated, hence the
    // explicit end.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes as they are (file names are UTF-8 on the systems the program runs on).
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned {byte});
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A CSV field: quoted, with its quotes doubled, where it holds a comma, a
// quote or a line break.
std::string csvField(std::string_view text)
{
    // A field such as a"b comes out as "a""b", while one without these characters stays bare.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string encodingText(const support::WavFormat& format)
{
    if (const char* name = support::encodingName(format.encoding))
        return name;
    // A format tag without a known name is still stated, as four hexadecimal digits.
    char tag[16];
    std::snprintf(tag, sizeof tag, "0x%04X", unsigned {format.encoding});
    return tag;
}

std::string jsonManifest(const JoinPlan& plan, const ChainLayout& layout)
{
    const support::FormatFields& fields = layout.format.fields;
    std::string out = "{\"format\": {\"rate\": " + std::to_string(fields.sampleRate)
        + ", \"channels\": " + std::to_string(fields.channels) + ", \"bits\": " + std::to_string(fields.bitsPerSample)
        + ", \"encoding\": " + jsonString(encodingText(layout.format));
    // Left out without slots, so a reader can tell equal slots from inputs laid end to end by the
    // key's presence.
    if (layout.slotFrames != 0)
        out += ", \"slot_frames\": " + std::to_string(layout.slotFrames);
    out += "},\n \"inputs\": [";
    const double rate = fields.sampleRate;
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const ChainEntry& entry = layout.entries[i];
        // The path is found through entry.input, not through `i`: silence inputs have no entry, so
        // with silence at place 1 the second entry refers to input 2.
        out += std::string(i == 0 ? "\n" : ",\n") + "  {\"path\": " + jsonString(plan.inputs[entry.input].path)
            + ", \"label\": " + jsonString(entry.label) + ", \"start_frame\": " + std::to_string(entry.startFrame)
            + ", \"frames\": " + std::to_string(entry.frames)
            + ", \"start_seconds\": " + numberText(static_cast<double>(entry.startFrame) / rate)
            + ", \"seconds\": " + numberText(static_cast<double>(entry.frames) / rate) + "}";
    }
    return out + "\n ]}\n";
}

std::string csvManifest(const JoinPlan& plan, const ChainLayout& layout)
{
    std::string out = "path,label,start_frame,frames,start_seconds,seconds\n";
    const double rate = layout.format.fields.sampleRate;
    for (const ChainEntry& entry : layout.entries) {
        out += csvField(plan.inputs[entry.input].path) + ',' + csvField(entry.label) + ','
            + std::to_string(entry.startFrame) + ',' + std::to_string(entry.frames) + ','
            + numberText(static_cast<double>(entry.startFrame) / rate) + ','
            + numberText(static_cast<double>(entry.frames) / rate) + '\n';
    }
    return out;
}

} // namespace

ManifestKind manifestKindFor(const std::string& path)
{
    // A path shorter than four characters leaves the tail empty and so means JSON; substr would
    // throw if the start wrapped past the end.
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    // Taking each character as unsigned char matters, because tolower is undefined for negative
    // values other than EOF.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".csv" ? ManifestKind::Csv : ManifestKind::Json;
}

std::string manifestText(const JoinPlan& plan, const ChainLayout& layout, ManifestKind kind)
{
    return kind == ManifestKind::Csv ? csvManifest(plan, layout) : jsonManifest(plan, layout);
}

StagedManifest::StagedManifest(
    const std::string& path, const std::string& text, support::OutputFile::Descriptors descriptors)
    : path_(path), file_(path, support::NewFile::Naming::Unnamed, descriptors)
{
    // The content is complete before the thread starts, so the sync covers all of it, and a failed
    // write throws while there is no thread to join.
    file_.reserve(text.size());
    file_.write(text.data(), text.size());
    const int fd = file_.writeDescriptor();
    // The thread holds `this` and the descriptor, so the object must not move and the file must
    // stay open until the join. syncCode_ needs no lock, as it is read only after that join.
    sync_ = std::thread([this, fd] { syncCode_ = support::syncFile(fd); });
}

StagedManifest::~StagedManifest()
{
    // Destroying a thread still joinable ends the program, and the members go right after this
    // body; the wait covers a manifest dropped without a commit.
    waitForSync();
}

void StagedManifest::waitForSync()
{
    // The check lets the destructor call this again after commit() has joined already.
    if (sync_.joinable())
        sync_.join();
}

void StagedManifest::commit()
{
    // Must come before syncCode_ is read: until the join, the thread may still be writing it.
    waitForSync();
    // A pipe or terminal cannot be synced; the commit says the rest.
    if (syncCode_ != 0 && syncCode_ != EINVAL)
        support::throwSystemError(path_, "cannot write", syncCode_);
    file_.commit(); // its content synced already: what is left is its name
}

} // namespace splicor
