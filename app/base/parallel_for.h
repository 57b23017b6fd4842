// Splitting work over threads: how many a request for N gets, and a loop over a range cut into
// one contiguous part a worker, for work whose results go to places of their own.
#pragma once

#include <cstddef>
#include <functional>

/// The number of threads a request for `requested` threads gets: all cores (at least 1) for 0
/// or less.
int ResolveThreadCount(int requested);

/// Calls `work(begin, end, worker)` for contiguous parts of [0, `count`) on up to
/// ResolveThreadCount(threads) workers (the calling thread is worker 0), each part once, and
/// returns when all are done. The first exception a part throws is rethrown here once every
/// worker has stopped.
void ParallelFor(int threads, std::size_t count,
                 const std::function<void(std::size_t begin, std::size_t end, int worker)>& work);
