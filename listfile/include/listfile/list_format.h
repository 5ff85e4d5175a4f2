// The list file format: a text file with one WAV path per line.
//
// Written as the header line "; Chainaroo for Win Generated" followed by one
// path per line, every line ending CR LF, each path stored byte for byte.
// Read leniently: CR is dropped wherever it stands, LF ends a line, Ctrl-Z ends
// the file, and only lines that look like WAV paths are kept.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace listfile {

inline constexpr std::string_view kHeaderLine = "; Chainaroo for Win Generated";

// Paths are held in 4096-byte buffers downstream, so a longer line cannot be
// a usable path and is skipped whole.
inline constexpr std::size_t kMaxLineLength = 4095;

// Reads a list file's bytes as they arrive, in pieces of any size, and keeps
// the accepted paths in file order. A line is accepted when it is not a
// comment (first character ';'), is at most kMaxLineLength and at least 3
// characters long, and ends in "wav" in any ASCII case. Only the accepted
// paths and the line being read are held, never the file.
class ListParser {
public:
    // Takes the next bytes of the file. Returns false once a Ctrl-Z has ended
    // the file: the bytes after it, in this piece or later ones, are ignored.
    bool feed(std::string_view bytes);

    // Ends the file (a last line without a line end counts like any other)
    // and hands over the accepted paths.
    std::vector<std::string> finish();

private:
    void append(std::string_view text);
    void endLine();

    std::vector<std::string> paths_;
    std::string line_; // the line so far, without CRs, cut at kMaxLineLength
    bool lineTooLong_ = false;
    bool ended_ = false;
};

// The paths accepted from a whole list file's bytes, in file order.
std::vector<std::string> parse(std::string_view bytes);

// The bytes of a list file holding `paths` in order.
std::string format(std::span<const std::string> paths);

} // namespace listfile
