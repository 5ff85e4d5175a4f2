// Jobs run on several threads, their output taken in job order: the
// converted inputs of a join are made on every core and written one after
// the other. Memory stays bounded whatever the jobs' sizes: each job queues
// a bounded number of bytes and waits while its queue is full, and only a
// bounded number of jobs run ahead of the one being taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace splicor {

class OrderedBlocks {
public:
    using Emit = std::function<void(std::span<const unsigned char>)>;
    // Makes job `job`'s bytes, handing them to `emit` in order; may throw.
    using Producer = std::function<void(std::size_t job, const Emit& emit)>;

    // Starts up to `workers` threads (at least one) on `jobCount` jobs.
    OrderedBlocks(std::size_t jobCount, unsigned workers, Producer producer);
    // Stops the jobs still running (their producers see an exception from
    // emit) and waits for the threads.
    ~OrderedBlocks();
    OrderedBlocks(const OrderedBlocks&) = delete;
    OrderedBlocks& operator=(const OrderedBlocks&) = delete;

    // Hands job `job`'s bytes to `consume` as they come, until the job ends.
    // Jobs are taken in order, each once. Rethrows what the job's producer threw.
    void take(std::size_t job, const Emit& consume);

    // The threads a machine's cores call for, and the most started.
    static unsigned defaultWorkers();

private:
    struct Job {
        std::deque<std::vector<unsigned char>> blocks;
        std::size_t queued = 0; // bytes in blocks
        bool done = false;
        std::exception_ptr failure;
    };

    void work();
    void stop() noexcept;
    void emit(Job& job, std::span<const unsigned char> bytes);

    Producer producer_;
    std::size_t queueBytes_; // per job
    std::size_t aheadLimit_; // jobs started beyond the one being taken
    std::vector<Job> jobs_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t nextJob_ = 0; // the next one a worker starts
    std::size_t taking_ = 0; // the one being taken
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace splicor
