/*
 * Cuts a WAV file at its cue points and writes each region as a WAV file with the input's own
 * format chunk and untouched sample bytes. splitFile reads the chunks and markers, has
 * splitRegions decide ranges and names, and checks for existing files before the first write. Then
 * writeRegion copies one region at a time straight from the input's descriptor, which stays open
 * throughout. A failure partway ends the split, with the regions committed before it already in
 * place.
 */
#include "chain/split.h"

#include <filesystem>
#include <vector>

#include "chain/split_regions.h"
#include "support/byte_copy.h"
#include "support/byte_source.h"
#include "support/file_error.h"
#include "support/output_file.h"
#include "support/output_folder.h"
#include "support/regular_file.h"
#include "support/riff_chunks.h"
#include "support/wav_format.h"
#include "support/wav_header.h"
#include "support/wav_markers.h"

namespace splicor {

namespace {

// The input's "fmt " body as it stands, repeated in every region's header.
std::vector<unsigned char> formatBody(const support::ByteSource& source, const support::ChunkBody& format)
{
    std::vector<unsigned char> body(format.size);
    // A short read counts as a failure too, so a truncated chunk never ends up in a header.
    if (source.readAt(format.offset, body) != body.size())
        throw support::FileError(source.name(), "cannot read its \"fmt \" chunk");
    return body;
}

void refuseExisting(const support::OutputFolder& folder, const std::vector<SplitRegion>& regions)
{
    // Goes through all names before the first region is written, so a clash on the last one does
    // not leave the others behind.
    for (const SplitRegion& region : regions) {
        if (folder.entry(region.fileName))
            throw support::FileError(
                folder.pathOf(region.fileName), "exists already; give --force to replace it (nothing was written)");
    }
}

void writeRegion(const support::OutputFolder& folder, const SplitRegion& region, int input, std::uint64_t firstByte,
    std::span<const unsigned char> fmtBody, std::uint32_t blockAlign)
{
    // The byte count sizes the header, the reservation and the copy alike: 100 frames of 4 bytes
    // are 400.
    const std::uint64_t bytes = region.frames * blockAlign;
    const std::vector<unsigned char> header = support::joinedHeader(fmtBody, bytes, blockAlign);
    support::OutputFile out(folder, region.fileName);
    out.reserve(header.size() + bytes);
    // The header goes first because the samples are copied to the same descriptor behind it.
    out.write(header.data(), header.size());
    support::ByteCopier copier(out.kernelCopyAllowed());
    // The failing side decides the error: a destination failure carries the system's code, while
    // anything else is reported as unreadable input.
    if (const auto failure = copier.copy(input, firstByte, out.writeDescriptor(), bytes)) {
        if (failure->side == support::CopyFailure::Side::Destination)
            support::throwSystemError(out.name(), "cannot write", failure->code);
        throw support::FileError(out.name(), "cannot read its samples from the input");
    }
    // Reached only once the header and every sample are written, since each failure above throws.
    out.commit();
}

} // namespace

std::size_t splitFile(const SplitRequest& request, const SplitReport& report)
{
    support::FileStatus status;
    const support::UniqueFd input = support::openRegularFile(request.input.c_str(), status);
    const support::FileSource source(request.input, input.get(), status.size);
    // A RIFX file's samples are big-endian, and the header written is not.
    const support::WaveChunks chunks = support::findWaveChunks(source, {.rf64 = true, .rifx = false});
    const support::WavFormat format = support::wavFormatOf(chunks);
    // The frame size is a divisor and a multiplier from here on, so zero has to be refused before
    // the regions are planned.
    if (!format.holdsBlockAlign() || format.fields.blockAlign == 0)
        throw support::FileError(request.input, "its format states no frame size, so it cannot be split into frames");
    const std::vector<support::Marker> markers = support::readMarkers(source, chunks);
    if (markers.empty())
        throw support::FileError(request.input, "no cue points to split it at");

    // A folder not there yet is made (its parent must be), as a user who
    // names where the parts go expects; anything else is the folder's own error.
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(request.directory), ignored);
    const support::OutputFolder folder(request.directory);
    const std::uint32_t blockAlign = format.fields.blockAlign;
    // The division drops a partial frame at the end of the data: 10 bytes at 4 per frame count as
    // 2 frames, and no region reaches into the rest.
    const SplitRegions plan = splitRegions(markers, chunks.data.size / blockAlign, folder.nameMax());
    // Warnings come before the check for existing files, so they are reported even when that check
    // refuses the split.
    for (const std::string& warning : plan.warnings)
        report.warning(request.input + ": " + warning);
    if (!request.force)
        refuseExisting(folder, plan.regions);

    const std::vector<unsigned char> fmtBody = formatBody(source, chunks.format);
    for (const SplitRegion& region : plan.regions) {
        // Region offsets count from the start of the samples, not of the file: with data at byte
        // 44 and 4 bytes per frame, frame 100 starts at 44 + 400 = 444.
        writeRegion(
            folder, region, input.get(), chunks.data.offset + region.firstFrame * blockAlign, fmtBody, blockAlign);
        // The last frame is inclusive, so 50 frames from 100 end at 149. A region of no frames is
        // kept apart, as subtracting 1 from its zero would wrap.
        const std::uint64_t last = region.firstFrame + (region.frames > 0 ? region.frames - 1 : 0);
        report.written({folder.pathOf(region.fileName), region.firstFrame, last, region.frames});
    }
    return plan.regions.size();
}

} // namespace splicor
