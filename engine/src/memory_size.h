// A size read from a file, as a size the program may hold in memory. A WAV
// file's data may be up to 4 GiB, which a 32-bit program cannot allocate: on
// 32-bit Windows such a size is refused with its reason instead of wrapping
// when it is narrowed to size_t.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace splicor {

// `bytes` for `path`'s samples, or FileError "path: cannot read: its N bytes
// of samples do not fit in memory (at most M here)" beyond `limit`.
std::size_t sizeInMemory(
    std::uint64_t bytes, std::string_view path, std::uint64_t limit = std::vector<unsigned char>().max_size());

} // namespace splicor
