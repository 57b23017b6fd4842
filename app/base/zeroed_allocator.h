// An allocator for large buffers that start as zeros: the memory comes from calloc, whose large
// blocks are fresh pages the system hands out zeroed, so a buffer costs nothing until written
// and each page is brought in by the thread that first writes it, not all by the one that made it.
#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

/// For element types whose zero bits are their default value (floats, colours of floats):
/// value-initialising an element leaves the zeros in place.
template <class T>
struct ZeroedAllocator {
    static_assert(std::is_trivially_destructible_v<T>);
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(std::size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }

    /// Value-initialisation: the zeros already there.
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};
