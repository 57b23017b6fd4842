// Affine 3-D transform as the host stores it: four rows of Point3 (the 3x3 part and the
// translation) for row vectors, so a point transforms as p * M; plus identity flags.
#pragma once

#include "host/base/max_types.h"
#include "host/math/point3.h"

#include <ostream>

/// Identity flags: a set bit promises that part of the matrix is the identity (no
/// translation, no rotation, no scale). Every operation clears the bits of the parts it may
/// change, so a cleared bit promises nothing; the flags never change what a matrix does.
inline constexpr DWORD POS_IDENT = 1;
inline constexpr DWORD ROT_IDENT = 2;
inline constexpr DWORD SCL_IDENT = 4;
inline constexpr DWORD MAT_IDENT = POS_IDENT | ROT_IDENT | SCL_IDENT;

class Matrix3 {
public:
    /// The identity.
    Matrix3() { IdentityMatrix(); }
    /// From rows: x, y and z axes, then the translation. Nothing is promised by the flags.
    Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3)
        : m{r0, r1, r2, r3}, flags(0) {}

    void IdentityMatrix();

    const Point3& GetRow(int i) const { return m[i]; }
    const Point3& operator[](int i) const { return m[i]; }
    void SetRow(int i, const Point3& p);
    Point3 GetTrans() const { return m[3]; }
    void SetTrans(const Point3& p) { SetRow(3, p); }

    DWORD GetIdentFlags() const { return flags; }
    void SetIdentFlags(DWORD f) { flags = f; }
    void ClearIdentFlag(DWORD f) { flags &= ~f; }

    // "Post" operations apply after the current transform (M = M * T); "Pre" operations
    // apply before it (M = T * M), in the matrix's own local frame. Angles are radians and
    // turn counter-clockwise when looking down the axis towards the origin.
    void Translate(const Point3& p);
    void PreTranslate(const Point3& p);
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    void PreRotateX(float angle);
    void PreRotateY(float angle);
    void PreRotateZ(float angle);
    /// Post-scales: the translation is scaled as well.
    void Scale(const Point3& s);
    /// Pre-scales the local axes; the translation stays.
    void PreScale(const Point3& s);

    /// Compares the rows; the flags are only hints and do not take part.
    bool operator==(const Matrix3& b) const;

private:
    Point3 m[4];
    DWORD flags;
};

Matrix3 RotateXMatrix(float angle);
Matrix3 RotateYMatrix(float angle);
Matrix3 RotateZMatrix(float angle);
Matrix3 TransMatrix(const Point3& p);
Matrix3 ScaleMatrix(const Point3& s);

/// Inverse of an affine transform. A matrix with no finite inverse in single precision
/// (determinant 0, or entries too large or not finite) gives the inverse of its translation
/// alone (axes left as the identity), or the identity when the translation is not finite.
Matrix3 Inverse(const Matrix3& m);
/// Whether `m` has a finite inverse in single precision, which Inverse then gives.
bool HasFiniteInverse(const Matrix3& m);

/// Product: (a * b) applies a first, then b.
Matrix3 operator*(const Matrix3& a, const Matrix3& b);

/// Transforms a point, translation included.
inline Point3 operator*(const Point3& p, const Matrix3& m) {
    const Point3 &r0 = m[0], &r1 = m[1], &r2 = m[2], &r3 = m[3];
    return {p.x * r0.x + p.y * r1.x + p.z * r2.x + r3.x,
            p.x * r0.y + p.y * r1.y + p.z * r2.y + r3.y,
            p.x * r0.z + p.y * r1.z + p.z * r2.z + r3.z};
}

/// Transforms a direction: the 3x3 part only, no translation.
inline Point3 VectorTransform(const Matrix3& m, const Point3& v) {
    const Point3 &r0 = m[0], &r1 = m[1], &r2 = m[2];
    return {v.x * r0.x + v.y * r1.x + v.z * r2.x, v.x * r0.y + v.y * r1.y + v.z * r2.y,
            v.x * r0.z + v.y * r1.z + v.z * r2.z};
}

std::ostream& operator<<(std::ostream& os, const Matrix3& m);
