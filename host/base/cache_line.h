// Keeping data that one thread writes off the cache lines that other threads use: a line
// written by one core and read by another moves between them on every write.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

/// The cache line of the processors the program runs on.
inline constexpr std::size_t CACHE_LINE = 64;

/// An allocator whose every block starts on a cache line and fills whole lines, so that
/// nothing else lies on the lines its elements are written to.
template <class T>
struct CacheLineAllocator {
    using value_type = T;

    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > (std::numeric_limits<std::size_t>::max() - CACHE_LINE) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(::operator new (Lines(n), std::align_val_t{CACHE_LINE}));
    }
    // Unsized: not every compiler declares the sized aligned delete by default.
    void deallocate(T* p, std::size_t) noexcept {
        ::operator delete (p, std::align_val_t{CACHE_LINE});
    }

    friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) = default;

private:
    // The bytes of n elements, rounded up to whole lines.
    static std::size_t Lines(std::size_t n) {
        return (n * sizeof(T) + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
    }
};
