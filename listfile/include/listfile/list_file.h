// Reading and writing list files on disk (format in list_format.h).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace listfile {

// What may stand behind a list file's path. A pipe (a named one, or the
// shell's `<(command)`) is read until its writers close it, so only a caller
// that may wait for them accepts one.
enum class ListSource { RegularFileOrPipe, RegularFileOnly };

// The paths accepted from the list file at `path`, in file order. The file is
// read in pieces, so memory grows with the accepted paths only. Anything but
// the kinds `source` allows (a folder, a device) is refused before a byte of
// it is read. Throws support::FileError ("lists/a.txt: cannot open: No such
// file or directory") when the file cannot be read.
std::vector<std::string> read(const std::string& path, ListSource source = ListSource::RegularFileOrPipe);

// Writes `paths` as a list file at `path`. The new file is written completely
// beside the old one before it takes its place, so a failure leaves an
// existing file as it was. A symbolic link is written through to its target.
// Throws support::FileError naming the file and the reason.
void write(const std::string& path, std::span<const std::string> paths);

} // namespace listfile
