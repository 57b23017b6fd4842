// Watching the allocations a piece of code makes on the calling thread, so that a test can
// show a reader never asks for more memory than the bytes it was given could describe.
#pragma once

#include <cstddef>

/// While one lives, every operator new on its thread is measured. Watches do not nest.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    /// The largest single request seen so far, in bytes.
    std::size_t Largest() const { return largest; }
    /// The sum of all requests seen so far, in bytes (frees are not subtracted).
    std::size_t Total() const { return total; }
    /// The most heap held at once by the blocks allocated since the watch began, in bytes as
    /// the allocator hands them out (a little more than asked for).
    std::size_t Peak() const { return peak; }

    /// From now on, the allocation after `successes` more succeed fails with std::bad_alloc,
    /// and every one after it, until Recover. For showing what out of memory does.
    void FailAfter(std::size_t successes);
    void Recover();
    /// Whether an allocation failed since the watch began.
    bool Failed() const { return failed; }

    /// Called by the replaced operator new and operator delete. Allows is false for a request
    /// the watch says to fail.
    static bool Allows();
    static void Note(std::size_t size, void* block);
    static void Forget(void* block);

private:
    std::size_t largest = 0;
    std::size_t total = 0;
    // Blocks from before the watch may be freed during it, so what is held may dip below 0.
    long long held = 0;
    std::size_t peak = 0;
    bool failing = false;
    std::size_t successesLeft = 0;
    bool failed = false;
};
