// The host's growable table of plain values; an index out of range is a programming error
// reported through assert1.
#pragma once

#include "host/core/assert1.h"

#include <cstdlib>
#include <type_traits>
#include <vector>

template <class T>
class Tab {
    static_assert(std::is_trivially_copyable_v<T>, "Tab holds plain values");

public:
    int Count() const { return static_cast<int>(items_.size()); }
    void ZeroCount() { items_.clear(); }
    /// Sets the count; new entries are zero-filled.
    void SetCount(int n) {
        assert1(n >= 0);
        items_.resize(n < 0 ? 0 : static_cast<size_t>(n), T{});
    }
    /// Appends `num` entries from `items`; returns the index of the first.
    int Append(int num, const T* items) {
        assert1(num >= 0);
        int at = Count();
        for (int i = 0; i < num; ++i) items_.push_back(items[i]);
        return at;
    }
    /// Inserts `num` entries at `at`; returns `at`, or -1 with nothing inserted for a place
    /// outside the table or a negative count.
    int Insert(int at, int num, const T* items) {
        assert1(at >= 0 && at <= Count() && num >= 0);
        if (at < 0 || at > Count() || num < 0) return -1;
        items_.insert(items_.begin() + at, items, items + num);
        return at;
    }
    /// Deletes `num` entries from `start`; returns the new count.
    int Delete(int start, int num) {
        assert1(start >= 0 && num >= 0 && start + num <= Count());
        if (start < 0 || num < 0 || start + num > Count()) return Count();
        items_.erase(items_.begin() + start, items_.begin() + start + num);
        return Count();
    }
    void Resize(int n) { items_.reserve(n < 0 ? 0 : static_cast<size_t>(n)); }
    void Shrink() { items_.shrink_to_fit(); }

    T& operator[](int i) {
        Check(i);
        return items_[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const {
        Check(i);
        return items_[static_cast<size_t>(i)];
    }
    T* Addr(int i) { return &(*this)[i]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Check(int i) const {
        // A handler that returns cannot make the access valid, so the program stops there;
        // tests observe the report with a handler that throws.
        if (i < 0 || i >= Count()) {
            AssertionFailed(__LINE__, __FILE__);
            std::abort();
        }
    }
    std::vector<T> items_;
};

/// Sets the count of a table, the host's free-function form.
template <class T>
void TBSetCount(Tab<T>& tab, int n) {
    tab.SetCount(n);
}

/// Frees what `p` points to (allocated with malloc) and nulls it.
template <class T>
void zfree(T*& p) {
    std::free(p);
    p = nullptr;
}
