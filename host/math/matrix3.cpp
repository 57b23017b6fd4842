#include "host/math/matrix3.h"

#include <cfloat>
#include <cmath>

namespace {

bool IsFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

void Matrix3::IdentityMatrix() {
    m[0] = {1.0f, 0.0f, 0.0f};
    m[1] = {0.0f, 1.0f, 0.0f};
    m[2] = {0.0f, 0.0f, 1.0f};
    m[3] = {0.0f, 0.0f, 0.0f};
    flags = MAT_IDENT;
}

void Matrix3::SetRow(int i, const Point3& p) {
    m[i] = p;
    ClearIdentFlag(i == 3 ? POS_IDENT : ROT_IDENT | SCL_IDENT);
}

void Matrix3::Translate(const Point3& p) {
    m[3] += p;
    ClearIdentFlag(POS_IDENT);
}

void Matrix3::PreTranslate(const Point3& p) {
    m[3] += VectorTransform(*this, p);
    ClearIdentFlag(POS_IDENT);
}

void Matrix3::RotateX(float angle) {
    *this = *this * RotateXMatrix(angle);
}
void Matrix3::RotateY(float angle) {
    *this = *this * RotateYMatrix(angle);
}
void Matrix3::RotateZ(float angle) {
    *this = *this * RotateZMatrix(angle);
}
void Matrix3::PreRotateX(float angle) {
    *this = RotateXMatrix(angle) * *this;
}
void Matrix3::PreRotateY(float angle) {
    *this = RotateYMatrix(angle) * *this;
}
void Matrix3::PreRotateZ(float angle) {
    *this = RotateZMatrix(angle) * *this;
}
void Matrix3::Scale(const Point3& s) {
    *this = *this * ScaleMatrix(s);
}
void Matrix3::PreScale(const Point3& s) {
    *this = ScaleMatrix(s) * *this;
}

bool Matrix3::operator==(const Matrix3& b) const {
    return m[0] == b.m[0] && m[1] == b.m[1] && m[2] == b.m[2] && m[3] == b.m[3];
}

namespace {

// A rotation about one axis: rows of the other two axes turned in their plane.
Matrix3 AxisRotation(int axis, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    int a = (axis + 1) % 3, b = (axis + 2) % 3;
    Point3 ra, rb;
    ra[a] = c, ra[b] = s;
    rb[a] = -s, rb[b] = c;
    Matrix3 r;
    r.SetRow(a, ra);
    r.SetRow(b, rb);
    r.SetIdentFlags(POS_IDENT | SCL_IDENT);
    return r;
}

} // namespace

Matrix3 RotateXMatrix(float angle) {
    return AxisRotation(0, angle);
}
Matrix3 RotateYMatrix(float angle) {
    return AxisRotation(1, angle);
}
Matrix3 RotateZMatrix(float angle) {
    return AxisRotation(2, angle);
}

Matrix3 TransMatrix(const Point3& p) {
    Matrix3 r;
    r.SetTrans(p);
    return r;
}

Matrix3 ScaleMatrix(const Point3& s) {
    Matrix3 r({s.x, 0.0f, 0.0f}, {0.0f, s.y, 0.0f}, {0.0f, 0.0f, s.z}, {});
    r.SetIdentFlags(POS_IDENT | ROT_IDENT);
    return r;
}

Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    Matrix3 r(VectorTransform(b, a[0]), VectorTransform(b, a[1]), VectorTransform(b, a[2]),
              a[3] * b);
    // Identity parts stay identity only where both factors promise it.
    r.SetIdentFlags(a.GetIdentFlags() & b.GetIdentFlags());
    return r;
}

namespace {

// The inverse of `m` into `r`, when it has a finite one in single precision.
bool FiniteInverse(const Matrix3& m, Matrix3& r) {
    // Double precision for the cofactors, so that a well-conditioned matrix comes back to
    // float accuracy even with large translations.
    double a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = m[i][j];
    double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    if (det == 0.0 || !std::isfinite(det)) return false;
    double inv[4][3] = {
        {c00, a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][1] * a[1][2] - a[0][2] * a[1][1]},
        {c01, a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][2] * a[1][0] - a[0][0] * a[1][2]},
        {c02, a[0][1] * a[2][0] - a[0][0] * a[2][1], a[0][0] * a[1][1] - a[0][1] * a[1][0]},
        {}};
    const Point3& t = m[3];
    for (int j = 0; j < 3; ++j) inv[3][j] = -(t.x * inv[0][j] + t.y * inv[1][j] + t.z * inv[2][j]);
    // Every entry must fit a float before it is converted (NaN does not).
    for (auto& row : inv) {
        for (double& v : row) {
            v /= det;
            if (!(std::fabs(v) <= double(FLT_MAX))) return false;
        }
    }
    Point3 rows[4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) rows[i][j] = static_cast<float>(inv[i][j]);
    r = Matrix3(rows[0], rows[1], rows[2], rows[3]);
    r.SetIdentFlags(m.GetIdentFlags());
    return true;
}

} // namespace

Matrix3 Inverse(const Matrix3& m) {
    Matrix3 r;
    if (FiniteInverse(m, r)) return r;
    // No usable inverse: keep at least the position, so a collapsed object stays where it is.
    if (IsFinite(m[3])) r.SetTrans(-m[3]);
    return r;
}

bool HasFiniteInverse(const Matrix3& m) {
    Matrix3 ignored;
    return FiniteInverse(m, ignored);
}

std::ostream& operator<<(std::ostream& os, const Matrix3& m) {
    return os << "Matrix3[" << m[0] << " " << m[1] << " " << m[2] << " " << m[3]
              << " flags=" << m.GetIdentFlags() << "]";
}
