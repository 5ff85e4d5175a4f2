/*
 * Checks a 64-bit byte count against a limit before narrowing it, so a file too large to hold ends
 * in an error naming it.
 */
#include "memory_size.h"

#include <cerrno>
#include <string>

#include "support/file_error.h"

namespace splicor {

std::size_t sizeInMemory(std::uint64_t bytes, std::string_view path, std::uint64_t limit)
{
    if (bytes > limit)
        throw support::FileError(path,
            "cannot read: its " + std::to_string(bytes) + " bytes of samples do not fit in memory (at most "
                + std::to_string(limit) + " here)",
            ENOMEM);
    // Lossless under the default limit, which is itself a size_t.
    return static_cast<std::size_t>(bytes);
}

} // namespace splicor
