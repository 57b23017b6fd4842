#include "host/scene/node_transform.h"

#include <cmath>
#include <numbers>

namespace {

struct Parts {
    Point3 position;
    Point3 rotation;
    Point3 scale;
};

// Splits a matrix into scale, Euler angles and translation. With row vectors the rotation
// R = Rx(a) Ry(b) Rz(c) has the X row (cos b cos c, cos b sin c, -sin b), so b and c come
// from it. Turning the Y and Z rows back by c leaves cos a = cos c R[1][1] - sin c R[1][0]
// and sin a = sin c R[2][0] - cos c R[2][1], which holds for every b, so no angle is
// guessed near the lock at b = +-90 degrees; at the lock itself c is 0 and a takes all.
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

    float b = std::atan2(-x.z, std::hypot(x.x, x.y));
    float c = x.x == 0.0f && x.y == 0.0f ? 0.0f : std::atan2(x.y, x.x);
    float sc = std::sin(c), cc = std::cos(c);
    float a = std::atan2(sc * z.x - cc * z.y, cc * y.y - sc * y.x);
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
