#include "app/base/ordered_pipeline.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

void RunSerially(const PipelineStages& stages) {
    while (stages.read(0)) {
        stages.work(0, 0);
        if (!stages.write(0)) return;
    }
}

/// The chunks in flight, counted from the first: those before `read` were read, before
/// `taken` given to a worker, before `written` written. Chunk n lives in slot n % slots.
class Pipeline {
public:
    Pipeline(std::size_t slots, const PipelineStages& stages)
        : slots(slots), stages(stages), states(slots) {}
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    /// A worker's loop: the oldest chunk not yet taken, until Stop.
    void Work(int worker) {
        std::unique_lock lock(mutex);
        for (;;) {
            workReady.wait(lock, [&] { return stopping || taken < read; });
            if (stopping) return;
            const std::uint64_t chunk = taken++;
            SlotState& state = states[chunk % slots];
            lock.unlock();
            try {
                stages.work(chunk % slots, worker);
            } catch (...) {
                state.failure = std::current_exception();
            }
            lock.lock();
            state.worked = true;
            if (chunk == written) workDone.notify_one();
        }
    }

    /// The calling thread's loop: writes the oldest chunk once it is worked, else reads one
    /// into a free slot, else waits.
    void Drive() {
        bool atEnd = false;
        std::exception_ptr readFailure;
        std::unique_lock lock(mutex);
        for (;;) {
            SlotState& oldest = states[written % slots];
            if (written < read && oldest.worked) {
                lock.unlock();
                if (oldest.failure) std::rethrow_exception(oldest.failure);
                if (!stages.write(written % slots)) return;
                lock.lock();
                oldest.worked = false;
                ++written;
            } else if (!atEnd && read - written < slots) {
                lock.unlock();
                bool more = false;
                try {
                    more = stages.read(read % slots);
                } catch (...) {
                    // Comes out once the chunks before it are written, as it would serially.
                    readFailure = std::current_exception();
                }
                lock.lock();
                if (more) {
                    ++read;
                    workReady.notify_one();
                } else {
                    atEnd = true;
                }
            } else if (atEnd && written == read) {
                if (readFailure) std::rethrow_exception(readFailure);
                return;
            } else {
                workDone.wait(lock);
            }
        }
    }

    /// Lets the workers go once they finish the chunk in their hands.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        workReady.notify_all();
    }

private:
    struct SlotState {
        bool worked = false;
        std::exception_ptr failure;
    };

    const std::size_t slots;
    const PipelineStages& stages;
    std::vector<SlotState> states;
    std::mutex mutex;
    std::condition_variable workReady; // for the workers: a chunk was read, or stop
    std::condition_variable workDone;  // for the calling thread: the oldest chunk was worked
    std::uint64_t read = 0, taken = 0, written = 0;
    bool stopping = false;
};

/// Stops and joins the workers however the calling thread leaves.
class WorkerThreads {
public:
    WorkerThreads(Pipeline& pipeline, int count) : pipeline(pipeline) {
        for (int worker = 0; worker < count; ++worker) {
            try {
                threads.emplace_back([&pipeline, worker] { pipeline.Work(worker); });
            } catch (const std::system_error&) {
                break; // fewer threads than asked for: those there share the chunks
            }
        }
    }
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() {
        pipeline.Stop();
        for (std::thread& t : threads) t.join();
    }
    bool Started() const { return !threads.empty(); }

private:
    Pipeline& pipeline;
    std::vector<std::thread> threads;
};

} // namespace

void RunOrderedPipeline(int workers, std::size_t slots, const PipelineStages& stages) {
    if (workers <= 1 || slots <= 1) return RunSerially(stages);
    Pipeline pipeline(slots, stages);
    WorkerThreads threads(pipeline, workers);
    if (!threads.Started()) return RunSerially(stages);
    pipeline.Drive();
}
