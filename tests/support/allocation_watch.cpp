#include "tests/support/allocation_watch.h"

#include <cstdlib>
#include <new>

namespace {

thread_local AllocationWatch* activeWatch = nullptr;

void* Allocate(std::size_t size) {
    AllocationWatch::Note(size);
    // A zero-size request must still give a unique pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

AllocationWatch::AllocationWatch() {
    activeWatch = this;
}

AllocationWatch::~AllocationWatch() {
    activeWatch = nullptr;
}

void AllocationWatch::Note(std::size_t size) {
    if (!activeWatch) return;
    if (size > activeWatch->largest) activeWatch->largest = size;
    activeWatch->total += size;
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
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
