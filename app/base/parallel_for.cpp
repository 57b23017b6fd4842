#include "app/base/parallel_for.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int ResolveThreadCount(int requested) {
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

void ParallelFor(int threads, std::size_t count,
                 const std::function<void(std::size_t begin, std::size_t end, int worker)>& work) {
    const std::size_t workers =
        std::max<std::size_t>(1, std::min<std::size_t>(ResolveThreadCount(threads), count));
    std::mutex mutex;
    std::exception_ptr failure;
    auto part = [&](std::size_t worker) {
        try {
            work(count * worker / workers, count * (worker + 1) / workers,
                 static_cast<int>(worker));
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    std::size_t started = 1;
    for (; started < workers; ++started) {
        try {
            pool.emplace_back(part, started);
        } catch (const std::system_error&) {
            break; // fewer threads than asked for: the caller takes the parts left
        }
    }
    part(0);
    for (std::size_t worker = started; worker < workers; ++worker) part(worker);
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}
