/*
 * Builds small WAV files in memory, each paired with what a reader should make of it. A file that
 * reads well carries the offset and the byte count of its samples; a refused one carries zeros and
 * the exact message. The files are put together from chunks, and a chunk or the RIFF header can
 * state a size other than its real one, which is how the damaged cases arise. The messages begin
 * with "in.wav", so a caller comparing them has to read the bytes under that name.
 */
#include "testsupport/wave_structure_cases.h"

namespace fixtures {

std::vector<StructureCase> waveStructureCases()
{
    const Bytes data = samples(100);
    const Chunk fmt {"fmt ", fmtBody()};
    // Unlike the default format in tag, channels, rate and width, so a second "fmt " chunk holding
    // it cannot pass for the first.
    const Format foreign {.tag = kFloat, .channels = 2, .sampleRate = 8000, .bitsPerSample = 32};
    Bytes notRiff = canonicalWav(data);
    notRiff[3] = 'Y';
    Bytes bigEndian = canonicalWav(data); // the id alone decides; the sizes stay as they were
    bigEndian[3] = 'X';
    // A RIFX id counts only together with the WAVE form: this file is expected to be refused as
    // having no RIFF header, not as big-endian.
    Bytes bigEndianAvi = riffFile({fmt}, "AVI ");
    bigEndianAvi[3] = 'X';
    // Whole 64-bit files, refused by their id all the same.
    const auto sixtyFourBit = [&](const std::string& id) {
        return riffFileAs(id, {{"ds64", ds64Body(120, 100, 50)}, fmt, {"data", data, 0xFFFFFFFF}}, 0xFFFFFFFF);
    };
    // Offsets add up from 12 header bytes, 8 for each chunk header and the bodies, odd ones
    // padded: canonical is 12 + 24 + 8 = 44, and the LIST of 26 bytes moves that to 44 + 34 = 78.
    // Only a data chunk may overrun the file, its size then cut to the bytes present; a LIST that
    // states 9 bytes and has 8 is refused, unless fmt and data were both found before it. Ids
    // holding a zero byte need the explicit length of 4, or the string would end there.
    return {
        {"canonical", canonicalWav(data), 44, 100},
        {"data_before_fmt", riffFile({{"data", data}, fmt}), 20, 100},
        // No bits per sample: the block alignment still gives the sample width.
        {"fmt_of_14_bytes", riffFile({{"fmt ", fmtBody({}, 14)}, {"data", data}}), 42, 100, "", 14},
        {"list_between_fmt_and_data", riffFile({fmt, {"LIST", Bytes(26, 'L')}, {"data", data}}), 78, 100},
        {"odd_chunks_with_pad_bytes", riffFile({{"JUNK", Bytes(7, 'J')}, fmt, {"bext", Bytes(3, 'B')}, {"data", data}}),
            12 + 16 + 24 + 12 + 8, 100},
        {"unreadable_chunk_id_skipped", riffFile({{std::string("ab\0c", 4), Bytes(2)}, fmt, {"data", data}}), 54, 100},
        {"first_fmt_counts", riffFile({fmt, {"fmt ", fmtBody(foreign, 18)}, {"data", data}}), 70, 100},
        {"data_size_past_end_cut", riffFile({fmt, {"data", data, 5000}}), 44, 100},
        {"streaming_sizes_cut", riffFile({fmt, {"data", data, 0xFFFFFFFF}}, "WAVE", 0xFFFFFFFF), 44, 100},
        {"file_cut_inside_data", truncated(canonicalWav(data), 44 + 60), 44, 60},
        {"wrong_riff_size_ignored", riffFile({fmt, {"data", data}}, "WAVE", 3), 44, 100},
        {"nothing_read_after_fmt_and_data", riffFile({fmt, {"data", data}, {"LIST", Bytes(4), 0xFFFFFF}}), 44, 100},

        {"empty", {}, 0, 0, "in.wav: not a WAV file (no RIFF header)"},
        {"not_riff", notRiff, 0, 0, "in.wav: not a WAV file (no RIFF header)"},
        {"big_endian_rifx", bigEndian, 0, 0, "in.wav: a big-endian WAV file (RIFX), not supported here"},
        {"rf64", sixtyFourBit("RF64"), 0, 0, "in.wav: a 64-bit WAV file (RF64), not supported here"},
        {"bw64", sixtyFourBit("BW64"), 0, 0, "in.wav: a 64-bit WAV file (BW64), not supported here"},
        {"rifx_not_wave", bigEndianAvi, 0, 0, "in.wav: not a WAV file (no RIFF header)"},
        {"riff_id_only", bytesOf("RIFF"), 0, 0, "in.wav: not a WAV file (no WAVE form type)"},
        {"not_wave", riffFile({fmt}, "AVI "), 0, 0, "in.wav: not a WAV file (no WAVE form type)"},
        {"header_only", riffFile({}), 0, 0, "in.wav: no \"fmt \" or \"data\" chunk"},
        {"no_fmt", riffFile({{"LIST", Bytes(4)}, {"data", data}}), 0, 0, "in.wav: no \"fmt \" chunk"},
        // A data chunk longer than the file leaves no room for a fmt chunk after it.
        {"fmt_hidden_by_data_past_end", riffFile({{"data", data, 5000}, fmt}), 0, 0, "in.wav: no \"fmt \" chunk"},
        {"no_data", riffFile({fmt, {"LIST", Bytes(4)}}), 0, 0, "in.wav: no \"data\" chunk"},
        {"cut_inside_chunk_header", concat({riffFile({fmt}), bytesOf("dat")}), 0, 0, "in.wav: no \"data\" chunk"},
        {"list_past_end", riffFile({fmt, {"LIST", Bytes(8), 9}}), 0, 0,
            "in.wav: malformed WAV file (chunk \"LIST\" runs past the end of the file)"},
        {"fmt_past_end", riffFile({{"fmt ", fmtBody(), 0xFFFFFFF0}}), 0, 0,
            "in.wav: malformed WAV file (chunk \"fmt \" runs past the end of the file)"},
        {"unprintable_id_past_end", riffFile({{std::string("\x01xy\0", 4), Bytes(2), 80}}), 0, 0,
            "in.wav: malformed WAV file (chunk \"?xy?\" runs past the end of the file)"},
    };
}

} // namespace fixtures
