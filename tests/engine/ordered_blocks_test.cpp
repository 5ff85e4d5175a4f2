// Jobs made on several threads and taken in order: every byte arrives in job
// order, a failure surfaces at its job's turn, and stopping early ends the
// threads without a hang.
#include "convert/ordered_blocks.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using splicor::OrderedBlocks;

// Job j emits j % 7 + 1 blocks, the k-th of (j * 13 + k) % 5000 + 1 bytes,
// each byte (j + k) % 251: sizes and contents that tell the jobs apart.
std::vector<unsigned char> expectedBytes(std::size_t job)
{
    std::vector<unsigned char> bytes;
    for (std::size_t k = 0; k <= job % 7; ++k)
        bytes.insert(bytes.end(), (job * 13 + k) % 5000 + 1, static_cast<unsigned char>((job + k) % 251));
    return bytes;
}

void produce(std::size_t job, const OrderedBlocks::Emit& emit)
{
    for (std::size_t k = 0; k <= job % 7; ++k)
        emit(std::vector<unsigned char>((job * 13 + k) % 5000 + 1, static_cast<unsigned char>((job + k) % 251)));
}

TEST(OrderedBlocks, EveryJobsBytesArriveInJobOrder)
{
    for (const unsigned workers : {1u, 2u, 8u}) {
        constexpr std::size_t kJobs = 300;
        OrderedBlocks blocks(kJobs, workers, produce);
        for (std::size_t job = 0; job < kJobs; ++job) {
            std::vector<unsigned char> got;
            blocks.take(
                job, [&](std::span<const unsigned char> block) { got.insert(got.end(), block.begin(), block.end()); });
            ASSERT_EQ(got, expectedBytes(job)) << "job " << job << " with " << workers << " workers";
        }
    }
}

// A job larger than all the queues together still flows: its thread waits
// for room while the taker drains it, and the jobs after it wait their turn.
TEST(OrderedBlocks, AJobLargerThanTheQueuesFlowsThrough)
{
    constexpr std::size_t kBlock = 1 << 20;
    constexpr std::size_t kBlocks = 80; // 80 MiB, more than every queue holds
    OrderedBlocks blocks(4, 3, [](std::size_t job, const OrderedBlocks::Emit& emit) {
        const std::size_t count = job == 1 ? kBlocks : 1;
        for (std::size_t k = 0; k < count; ++k)
            emit(std::vector<unsigned char>(kBlock, static_cast<unsigned char>(job)));
    });
    for (std::size_t job = 0; job < 4; ++job) {
        std::size_t bytes = 0;
        blocks.take(job, [&](std::span<const unsigned char> block) {
            EXPECT_EQ(block.front(), job);
            bytes += block.size();
        });
        EXPECT_EQ(bytes, (job == 1 ? kBlocks : 1) * kBlock);
    }
}

TEST(OrderedBlocks, AFailureSurfacesAtItsJobsTurn)
{
    OrderedBlocks blocks(6, 4, [](std::size_t job, const OrderedBlocks::Emit& emit) {
        if (job == 3)
            throw std::runtime_error("job 3 failed");
        produce(job, emit);
    });
    for (std::size_t job = 0; job < 3; ++job) {
        std::vector<unsigned char> got;
        blocks.take(
            job, [&](std::span<const unsigned char> block) { got.insert(got.end(), block.begin(), block.end()); });
        EXPECT_EQ(got, expectedBytes(job));
    }
    EXPECT_THROW(blocks.take(3, [](std::span<const unsigned char>) {}), std::runtime_error);
}

// The taker gives up (its output failed): the jobs still running, some of
// them waiting for room, end, and so does the destructor.
TEST(OrderedBlocks, StoppingEarlyEndsEveryThread)
{
    std::atomic<int> started {0};
    {
        OrderedBlocks blocks(50, 4, [&](std::size_t, const OrderedBlocks::Emit& emit) {
            ++started;
            for (;;)
                emit(std::vector<unsigned char>(1 << 20, 1)); // never ends on its own
        });
        std::size_t taken = 0;
        EXPECT_THROW(blocks.take(0,
                         [&](std::span<const unsigned char> block) {
                             if ((taken += block.size()) > (8u << 20))
                                 throw std::runtime_error("the output failed");
                         }),
            std::runtime_error);
    }
    EXPECT_GE(started.load(), 1);
    EXPECT_LE(started.load(), 8); // no more than the jobs allowed ahead
}

} // namespace
