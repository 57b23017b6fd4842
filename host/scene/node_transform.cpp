#include "host/scene/node_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Parts {
    Point3 position;
    Point3 rotation;
    Point3 scale;
};

// Splits a matrix into scale, Euler angles and translation. With row vectors the rotation
// R = Rx(a) Ry(b) Rz(c) has R[0][2] = -sin b, R[1][2] = sin a cos b, R[2][2] = cos a cos b,
// R[0][1] = cos b sin c and R[0][0] = cos b cos c.
Parts Decompose(const Matrix3& tm) {
    Point3 r0 = tm.GetRow(0), r1 = tm.GetRow(1), r2 = tm.GetRow(2);
    Parts parts;
    parts.position = tm.GetTrans();
    parts.scale = {r0.Length(), r1.Length(), r2.Length()};
    // A mirror shows as a negative X scale, so what is left is a proper rotation.
    if (DotProd(CrossProd(r0, r1), r2) < 0.0f) parts.scale.x = -parts.scale.x;
    Point3 x = parts.scale.x != 0.0f ? r0 / parts.scale.x : Point3(1, 0, 0);
    Point3 y = (r1 - x * DotProd(r1, x)).Normalize();
    if (y == Point3()) y = CrossProd(Point3(0, 0, 1), x).Normalize();
    if (y == Point3()) y = Point3(0, 1, 0);
    Point3 z = CrossProd(x, y);

    float sb = std::clamp(-x.z, -1.0f, 1.0f);
    float b = std::asin(sb);
    float a, c;
    if (std::abs(sb) < 0.99999f) {
        a = std::atan2(y.z, z.z);
        c = std::atan2(x.y, x.x);
    } else {
        // Gimbal lock: only a - c or a + c is defined; put it all into a.
        c = 0.0f;
        a = std::atan2(y.x * sb, y.y);
    }
    parts.rotation = {a, b, c};
    return parts;
}

// The angle equal to `angle` modulo a full turn that lies nearest `near`, so that keys set
// one after another interpolate the short way round.
float NearestTurn(float angle, float near) {
    constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
    return angle + TURN * std::round((near - angle) / TURN);
}

Point3 PointOf(const ParamTrack& track, TimeValue t, Interval& valid) {
    return std::get<Point3>(track.Value(t, valid));
}

ParamTrack PointTrack(const Point3& constant) {
    ParamTrack track(TYPE_POINT3, TRUE);
    track.SetConstant(constant);
    return track;
}

bool IsPointTrack(const ParamTrack& track) {
    return track.Type() == TYPE_POINT3 && track.IsAnimatable();
}

} // namespace

NodeTransform::NodeTransform()
    : position_(PointTrack(Point3())), rotation_(PointTrack(Point3())),
      scale_(PointTrack(Point3(1, 1, 1))) {}

Matrix3 NodeTransform::Value(TimeValue t, Interval& valid) const {
    Point3 rotation = PointOf(rotation_, t, valid);
    Matrix3 tm = ScaleMatrix(PointOf(scale_, t, valid));
    tm.RotateX(rotation.x);
    tm.RotateY(rotation.y);
    tm.RotateZ(rotation.z);
    tm.Translate(PointOf(position_, t, valid));
    return tm;
}

void NodeTransform::Set(TimeValue t, const Matrix3& tm, BOOL animating) {
    Parts parts = Decompose(tm);
    Interval ignored = FOREVER;
    Point3 before = PointOf(rotation_, t, ignored);
    for (int i = 0; i < 3; ++i) parts.rotation[i] = NearestTurn(parts.rotation[i], before[i]);
    position_.Set(t, parts.position, animating);
    rotation_.Set(t, parts.rotation, animating);
    scale_.Set(t, parts.scale, animating);
}

BOOL NodeTransform::SetTracks(const ParamTrack& position, const ParamTrack& rotation,
                              const ParamTrack& scale) {
    if (!IsPointTrack(position) || !IsPointTrack(rotation) || !IsPointTrack(scale)) return FALSE;
    position_ = position;
    rotation_ = rotation;
    scale_ = scale;
    return TRUE;
}

std::ostream& operator<<(std::ostream& os, const NodeTransform& tm) {
    return os << "NodeTransform{position " << tm.Position() << ", rotation " << tm.Rotation()
              << ", scale " << tm.Scale() << "}";
}
