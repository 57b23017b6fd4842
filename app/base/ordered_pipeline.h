// Chunks of a stream worked on by many threads and handed on in the order they were read, so
// that reading, working and writing overlap and only the reading and writing are serial.
#pragma once

#include <cstddef>
#include <functional>

/// What the stages are given: a slot, in [0, slots), of the caller's own array of chunks.
struct PipelineStages {
    /// Fills the slot with the next chunk; false at the end. On the calling thread.
    std::function<bool(std::size_t slot)> read;
    /// Works on the chunk in the slot, on worker `worker` (from 0); a worker works on one
    /// chunk at a time, so per-worker state needs no lock.
    std::function<void(std::size_t slot, int worker)> work;
    /// Takes what the work made of the chunk in the slot; false stops the run. On the calling
    /// thread, chunk after chunk in the order they were read.
    std::function<bool(std::size_t slot)> write;
};

/// Reads, works on and writes every chunk with at most `slots` chunks read and not yet
/// written, a slot being reused only once its chunk is written. One worker (or `workers` 1)
/// runs every stage in turn on the calling thread; more work on threads of their own while
/// the calling thread reads and writes. The outcome is that of the serial loop
/// `while (read) { work; if (!write) break; }` whatever the count: an exception from a stage
/// comes out in its chunk's turn, after every chunk before it was written, and nothing after
/// it is written. Returns once every thread has stopped.
void RunOrderedPipeline(int workers, std::size_t slots, const PipelineStages& stages);
