// The value of one block parameter over time: a constant, or a track of keys interpolated
// linearly, with the validity interval of every value read from it.
#pragma once

#include "host/base/max_types.h"
#include "host/core/interval.h"
#include "host/math/color.h"
#include "host/math/point3.h"

#include <ostream>
#include <variant>
#include <vector>

/// Parameter types; the numbers are stored in scene files, so any int may arrive from one.
enum ParamType : int {
    /// What a block reports for an index it does not have.
    TYPE_INVALID = -1,
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    /// A colour.
    TYPE_RGBA = 2,
    TYPE_POINT3 = 3,
};

/// A value of any parameter type; the alternative's index is its ParamType.
using ParamValue = std::variant<float, int, Color, Point3>;

inline ParamType TypeOf(const ParamValue& v) {
    return static_cast<ParamType>(v.index());
}
/// The zero of `type` (0, black, the origin); a float zero for TYPE_INVALID.
ParamValue ZeroValue(ParamType type);

std::ostream& operator<<(std::ostream& os, const ParamValue& v);

struct ParamKey {
    TimeValue time;
    ParamValue value;
    bool operator==(const ParamKey&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ParamKey& k);

class ParamTrack {
public:
    /// A constant zero of `type`. Integers never animate, whatever `animatable` says.
    ParamTrack(ParamType type, BOOL animatable);

    ParamType Type() const { return type_; }
    /// TRUE when the parameter may hold keys.
    BOOL IsAnimatable() const { return animatable_; }
    /// The value used while there are no keys.
    const ParamValue& Constant() const { return constant_; }
    /// Keys in increasing time order, no two at the same time.
    const std::vector<ParamKey>& Keys() const { return keys_; }
    BOOL IsAnimated() const { return keys_.empty() ? FALSE : TRUE; }

    /// The value at `t`; `valid` is narrowed to the time around `t` over which the value
    /// stays the same: forever for a constant or a single key, up to the first key before it,
    /// from the last key on after it, and the instant [t, t] at or between keys in between.
    ParamValue Value(TimeValue t, Interval& valid) const;

    /// Sets the value at `t` the way a user's edit does: with `animating`, or when the track
    /// already has keys, it sets or replaces the key at `t`; otherwise the constant. The first
    /// key made at a time other than 0 comes with a key at 0 holding the old constant, so the
    /// value before the edit is not lost. FALSE (and nothing changed) for a value of another
    /// type.
    BOOL Set(TimeValue t, const ParamValue& v, BOOL animating);
    /// Replaces the constant; FALSE for a value of another type.
    BOOL SetConstant(const ParamValue& v);
    /// Replaces the keys (empty removes the animation). FALSE, with nothing changed, for keys
    /// on a parameter that cannot animate, a value of another type, or times not strictly
    /// increasing.
    BOOL SetKeys(std::vector<ParamKey> keys);

    bool operator==(const ParamTrack&) const = default;

private:
    ParamType type_;
    BOOL animatable_;
    ParamValue constant_;
    std::vector<ParamKey> keys_;
};

std::ostream& operator<<(std::ostream& os, const ParamTrack& track);
