// Reading and writing list files on disk (format in list_format.h).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace listfile {

// What a list file may be. A program that must not wait for a writer (a
// window) takes regular files only: opening a named pipe with no writer, or
// reading a device, would block it for good.
enum class ListSource {
    Any,
    RegularFileOnly,
};

// The paths accepted from the list file at `path`, in file order.
// Throws support::FileError ("lists/a.txt: cannot open: No such file or
// directory", "fifo: not a regular file") when the file cannot be read or is
// not of a kind that `source` takes.
std::vector<std::string> read(const std::string& path, ListSource source = ListSource::Any);

// Writes `paths` as a list file at `path`. The new file is written completely
// beside the old one before it takes its place, so a failure leaves an
// existing file as it was. A symbolic link is written through to its target.
// Throws support::FileError naming the file and the reason.
void write(const std::string& path, std::span<const std::string> paths);

} // namespace listfile
