// Path helpers for writing a file where its name leads.
#pragma once

#include <string>

namespace support {

// Follows path through symbolic links (the last component, as often as it is
// a link) to the file that writing to path would reach; that file need not
// exist yet. Throws FileError after too many links.
std::string resolveSymbolicLinks(const std::string& path);

// The folder that holds path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path);

// The last component of path.
std::string fileNameOf(const std::string& path);

// Throws FileError ("name: cannot write: Permission denied") unless the
// calling user may write the existing file at path, judged with the
// effective ids as the open would be.
void requireWritable(const std::string& path, const std::string& name);

} // namespace support
