// Sizes from a file become sizes in memory only where the program can hold
// them: on 32-bit Windows a data chunk near 4 GiB is refused, not wrapped.
#include "memory_size.h"

#include <limits>

#include <gtest/gtest.h>

#include "support/file_error.h"

namespace {

TEST(SizeInMemory, PassesWhatFitsAndRefusesWhatDoesNotWithTheReason)
{
    constexpr std::uint64_t k32BitLimit = 0x7FFFFFFF; // what a 32-bit program's vector can hold
    EXPECT_EQ(splicor::sizeInMemory(0, "a.wav", k32BitLimit), 0u);
    EXPECT_EQ(splicor::sizeInMemory(k32BitLimit, "a.wav", k32BitLimit), k32BitLimit);
    try {
        splicor::sizeInMemory(0xFFFFFFF0, "big.wav", k32BitLimit);
        ADD_FAILURE() << "a size beyond the limit passed";
    } catch (const support::FileError& error) {
        EXPECT_EQ(std::string(error.what()),
            "big.wav: cannot read: its 4294967280 bytes of samples do not fit in memory (at most 2147483647 here)");
    }
}

TEST(SizeInMemory, TheLimitIsWhatThisBuildCanAllocate)
{
    // Every WAV data size fits a 64-bit program; a 32-bit one holds less than 2 GiB.
    const std::uint64_t largestData = std::numeric_limits<std::uint32_t>::max();
    if (sizeof(std::size_t) == 8) {
        EXPECT_EQ(splicor::sizeInMemory(largestData, "a.wav"), largestData);
    } else {
        EXPECT_THROW(splicor::sizeInMemory(largestData, "a.wav"), support::FileError);
        EXPECT_THROW(splicor::sizeInMemory(std::uint64_t {1} << 31, "a.wav"), support::FileError);
    }
}

} // namespace
