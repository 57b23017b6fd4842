#include "tests/support/allocation_watch.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local AllocationWatch* activeWatch = nullptr;

void* Allocate(std::size_t size) {
    if (!AllocationWatch::Allows()) throw std::bad_alloc();
    // A zero-size request must still give a unique pointer.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    AllocationWatch::Note(size, p);
    return p;
}

void Free(void* p) {
    AllocationWatch::Forget(p);
    std::free(p);
}

} // namespace

AllocationWatch::AllocationWatch() {
    activeWatch = this;
}

AllocationWatch::~AllocationWatch() {
    activeWatch = nullptr;
}

void AllocationWatch::Note(std::size_t size, void* block) {
    if (!activeWatch) return;
    if (size > activeWatch->largest) activeWatch->largest = size;
    activeWatch->total += size;
    activeWatch->held += static_cast<long long>(malloc_usable_size(block));
    if (activeWatch->held > 0)
        activeWatch->peak =
            std::max(activeWatch->peak, static_cast<std::size_t>(activeWatch->held));
}

void AllocationWatch::FailAfter(std::size_t successes) {
    failing = true;
    successesLeft = successes;
}

void AllocationWatch::Recover() {
    failing = false;
}

bool AllocationWatch::Allows() {
    if (!activeWatch || !activeWatch->failing) return true;
    if (activeWatch->successesLeft > 0) {
        --activeWatch->successesLeft;
        return true;
    }
    activeWatch->failed = true;
    return false;
}

void AllocationWatch::Forget(void* block) {
    if (activeWatch && block)
        activeWatch->held -= static_cast<long long>(malloc_usable_size(block));
}

// The whole test program allocates through these; they cost one thread-local test when no
// watch is active.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
