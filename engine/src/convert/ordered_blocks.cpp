#include "convert/ordered_blocks.h"

#include <algorithm>

namespace splicor {

namespace {

// The bytes all queues may hold together, whatever the number of threads.
constexpr std::size_t kQueuedBytesInAll = 24 * 1024 * 1024;
constexpr std::size_t kLeastQueueBytes = 512 * 1024;
// Past this, more threads add memory (a resampler and buffers each) more
// than speed: the writer, one thread, keeps up with about this many.
constexpr unsigned kMostWorkers = 16;

// Thrown out of a producer's emit when the jobs are stopped.
struct Stopped { };

} // namespace

unsigned OrderedBlocks::defaultWorkers()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
}

OrderedBlocks::OrderedBlocks(std::size_t jobCount, unsigned workers, Producer producer)
    : producer_(std::move(producer)), jobs_(jobCount)
{
    workers = std::clamp<unsigned>(workers, 1, static_cast<unsigned>(std::max<std::size_t>(jobCount, 1)));
    // A job finished early waits with its bytes until its turn: as many may
    // wait as there are threads, and each of those threads works on.
    aheadLimit_ = 2 * std::size_t {workers};
    queueBytes_ = std::max(kLeastQueueBytes, kQueuedBytesInAll / aheadLimit_);
    threads_.reserve(workers);
    try {
        for (unsigned i = 0; i < workers; ++i)
            threads_.emplace_back([this] { work(); });
    } catch (...) {
        stop(); // a thread that could not start leaves the others to end
        throw;
    }
}

OrderedBlocks::~OrderedBlocks()
{
    stop();
}

void OrderedBlocks::stop() noexcept
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        if (thread.joinable())
            thread.join();
}

void OrderedBlocks::work()
{
    for (;;) {
        std::size_t index;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(
                lock, [&] { return stopping_ || nextJob_ >= jobs_.size() || nextJob_ < taking_ + aheadLimit_; });
            if (stopping_ || nextJob_ >= jobs_.size())
                return;
            index = nextJob_++;
        }
        Job& job = jobs_[index];
        std::exception_ptr failure;
        try {
            producer_(index, [&](std::span<const unsigned char> bytes) { emit(job, bytes); });
        } catch (const Stopped&) {
            return;
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            job.done = true;
            job.failure = failure;
        }
        changed_.notify_all();
    }
}

void OrderedBlocks::emit(Job& job, std::span<const unsigned char> bytes)
{
    if (bytes.empty())
        return;
    std::vector<unsigned char> block(bytes.begin(), bytes.end());
    {
        std::unique_lock lock(mutex_);
        // An empty queue always takes a block, so one larger than the limit
        // cannot stall its job.
        changed_.wait(lock, [&] { return stopping_ || job.queued == 0 || job.queued + bytes.size() <= queueBytes_; });
        if (stopping_)
            throw Stopped {};
        job.queued += block.size();
        job.blocks.push_back(std::move(block));
    }
    changed_.notify_all();
}

void OrderedBlocks::take(std::size_t index, const Emit& consume)
{
    Job& job = jobs_.at(index);
    {
        const std::lock_guard lock(mutex_);
        taking_ = index;
    }
    changed_.notify_all();
    for (;;) {
        std::vector<unsigned char> block;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !job.blocks.empty() || job.done; });
            if (job.blocks.empty()) {
                if (job.failure)
                    std::rethrow_exception(job.failure);
                return;
            }
            block = std::move(job.blocks.front());
            job.blocks.pop_front();
            job.queued -= block.size();
        }
        changed_.notify_all();
        consume(block);
    }
}

} // namespace splicor
