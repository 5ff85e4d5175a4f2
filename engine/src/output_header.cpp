/*
 * Compares the total sample bytes with the most a header of the given length can declare, and
 * throws EFBIG beyond that.
 */
#include "output_header.h"

#include <cerrno>
#include <string>

#include "support/file_error.h"
#include "support/wav_header.h"

namespace splicor {

void checkJoinedSize(std::uint64_t joinedSize, std::size_t headerSize, std::string_view outputName)
{
    const std::uint64_t limit = support::maxJoinedSize(headerSize);
    // A size equal to the limit still passes.
    if (joinedSize > limit)
        throw support::FileError(
            outputName, "too large for a WAV file (more than " + std::to_string(limit) + " bytes of samples)", EFBIG);
}

} // namespace splicor
