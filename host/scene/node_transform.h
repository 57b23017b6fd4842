// A node's transform over time: position, rotation and scale, each a constant or keys with
// linear interpolation, and the matrix they make at a time.
#pragma once

#include "host/core/param_track.h"
#include "host/math/matrix3.h"

#include <ostream>

// The matrix at a time is scale, then rotation about X, then Y, then Z, then the translation
// (row vectors: p * S * Rx * Ry * Rz * T). Rotations are radians, interpolated per angle. A
// matrix with shear cannot be stored exactly: setting one keeps its axis lengths and the
// rotation of its X axis and XY plane.
class NodeTransform {
public:
    /// At the origin, unrotated, unit scale, no keys.
    NodeTransform();

    /// The transform at `t`; `valid` is narrowed to the time it stays the same.
    Matrix3 Value(TimeValue t, Interval& valid) const;
    /// Sets the transform at `t` as an edit does: keys at `t` while `animating` or when the
    /// part already has keys, the constant otherwise (the rules of ParamTrack::Set).
    void Set(TimeValue t, const Matrix3& tm, BOOL animating);

    const ParamTrack& Position() const { return position_; }
    /// Euler angles about X, Y and Z, in radians.
    const ParamTrack& Rotation() const { return rotation_; }
    const ParamTrack& Scale() const { return scale_; }
    /// Replaces all three parts exactly (the scene-file reader's way in). FALSE, with nothing
    /// changed, unless every part is an animatable Point3 track.
    BOOL SetTracks(const ParamTrack& position, const ParamTrack& rotation, const ParamTrack& scale);

    bool operator==(const NodeTransform&) const = default;

private:
    ParamTrack position_;
    ParamTrack rotation_;
    ParamTrack scale_;
};

std::ostream& operator<<(std::ostream& os, const NodeTransform& tm);
