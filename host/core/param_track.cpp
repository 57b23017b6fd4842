#include "host/core/param_track.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

// Scene files store the type number, and values are told apart by the same number.
static_assert(std::is_same_v<std::variant_alternative_t<TYPE_FLOAT, ParamValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<TYPE_INT, ParamValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<TYPE_RGBA, ParamValue>, Color>);
static_assert(std::is_same_v<std::variant_alternative_t<TYPE_POINT3, ParamValue>, Point3>);

namespace {

// Linear blend of two values of one type, component-wise for colours and points; `u` in
// [0, 1]. Integers never reach here: they do not animate.
ParamValue Lerp(const ParamValue& a, const ParamValue& b, float u) {
    return std::visit(
        [&b, u](const auto& from) -> ParamValue {
            using T = std::decay_t<decltype(from)>;
            const T& to = std::get<T>(b);
            if constexpr (std::is_same_v<T, int>)
                return from;
            else
                return from + (to - from) * u;
        },
        a);
}

} // namespace

ParamValue ZeroValue(ParamType type) {
    switch (type) {
    case TYPE_INT:
        return 0;
    case TYPE_RGBA:
        return Color();
    case TYPE_POINT3:
        return Point3();
    default:
        return 0.0f;
    }
}

std::ostream& operator<<(std::ostream& os, const ParamValue& v) {
    std::visit([&os](const auto& x) { os << x; }, v);
    return os;
}

std::ostream& operator<<(std::ostream& os, const ParamKey& k) {
    return os << "{" << k.time << ": " << k.value << "}";
}

ParamTrack::ParamTrack(ParamType type, BOOL animatable)
    : type_(type), animatable_(animatable && type != TYPE_INT ? TRUE : FALSE),
      constant_(ZeroValue(type)) {}

ParamValue ParamTrack::Value(TimeValue t, Interval& valid) const {
    if (keys_.size() <= 1) {
        // One key holds its value at every time, like a constant.
        return keys_.empty() ? constant_ : keys_.front().value;
    }
    const ParamKey& first = keys_.front();
    const ParamKey& last = keys_.back();
    if (t <= first.time) {
        valid &= Interval(TIME_NegInfinity, first.time);
        return first.value;
    }
    if (t >= last.time) {
        valid &= Interval(last.time, TIME_PosInfinity);
        return last.value;
    }
    // Between keys the value moves with every tick, so a cache may keep it only for `t`.
    valid &= Interval(t, t);
    auto after = std::upper_bound(keys_.begin(), keys_.end(), t,
                                  [](TimeValue time, const ParamKey& k) { return time < k.time; });
    const ParamKey& before = *(after - 1);
    if (before.time == t) return before.value;
    auto span = static_cast<double>(static_cast<std::int64_t>(after->time) - before.time);
    auto into = static_cast<double>(static_cast<std::int64_t>(t) - before.time);
    return Lerp(before.value, after->value, static_cast<float>(into / span));
}

BOOL ParamTrack::Set(TimeValue t, const ParamValue& v, BOOL animating) {
    if (TypeOf(v) != type_) return FALSE;
    if (!animatable_ || (!animating && keys_.empty())) {
        constant_ = v;
        return TRUE;
    }
    if (keys_.empty() && t != 0) keys_.push_back({0, constant_});
    auto at = std::lower_bound(keys_.begin(), keys_.end(), t,
                               [](const ParamKey& k, TimeValue time) { return k.time < time; });
    if (at != keys_.end() && at->time == t)
        at->value = v;
    else
        keys_.insert(at, {t, v});
    return TRUE;
}

BOOL ParamTrack::SetConstant(const ParamValue& v) {
    if (TypeOf(v) != type_) return FALSE;
    constant_ = v;
    return TRUE;
}

BOOL ParamTrack::SetKeys(std::vector<ParamKey> keys) {
    if (!keys.empty() && !animatable_) return FALSE;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (TypeOf(keys[i].value) != type_) return FALSE;
        if (i > 0 && keys[i].time <= keys[i - 1].time) return FALSE;
    }
    keys_ = std::move(keys);
    return TRUE;
}

std::ostream& operator<<(std::ostream& os, const ParamTrack& track) {
    os << "ParamTrack(type " << track.Type() << (track.IsAnimatable() ? ", animatable" : "")
       << ", constant " << track.Constant();
    for (const ParamKey& k : track.Keys()) os << ", key " << k;
    return os << ")";
}
