// Validity intervals of animation time: what a cached value is good for.
#pragma once

#include "host/base/max_types.h"

#include <ostream>

class Interval {
public:
    /// The empty interval ("never"), as a default-constructed value.
    constexpr Interval() = default;
    constexpr Interval(TimeValue s, TimeValue e) : start_(s), end_(e) {}

    constexpr TimeValue Start() const { return start_; }
    constexpr TimeValue End() const { return end_; }
    constexpr void Set(TimeValue s, TimeValue e) { start_ = s, end_ = e; }
    constexpr void SetInfinite() { Set(TIME_NegInfinity, TIME_PosInfinity); }
    constexpr void SetEmpty() { Set(TIME_NegInfinity, TIME_NegInfinity); }
    constexpr void SetInstant(TimeValue t) { Set(t, t); }

    constexpr bool Empty() const { return start_ == TIME_NegInfinity && end_ == TIME_NegInfinity; }
    /// Never contains no time, not even its own start.
    constexpr BOOL InInterval(TimeValue t) const {
        return !Empty() && start_ <= t && t <= end_ ? TRUE : FALSE;
    }

    /// Intersection; disjoint intervals give never.
    constexpr Interval& operator&=(const Interval& o) {
        if (Empty() || o.Empty()) {
            SetEmpty();
            return *this;
        }
        TimeValue s = start_ > o.start_ ? start_ : o.start_;
        TimeValue e = end_ < o.end_ ? end_ : o.end_;
        if (s > e)
            SetEmpty();
        else
            Set(s, e);
        return *this;
    }
    constexpr Interval operator&(const Interval& o) const {
        Interval r = *this;
        r &= o;
        return r;
    }
    constexpr bool operator==(const Interval&) const = default;

private:
    TimeValue start_ = TIME_NegInfinity;
    TimeValue end_ = TIME_NegInfinity;
};

inline constexpr Interval FOREVER{TIME_NegInfinity, TIME_PosInfinity};
inline constexpr Interval NEVER{TIME_NegInfinity, TIME_NegInfinity};

inline std::ostream& operator<<(std::ostream& os, const Interval& iv) {
    if (iv.Empty()) return os << "NEVER";
    if (iv == FOREVER) return os << "FOREVER";
    return os << "[" << iv.Start() << ", " << iv.End() << "]";
}
