#include "host/math/matrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;

void ExpectNear(const Point3& got, const Point3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.y, want.y, tol) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.z, want.z, tol) << what << ": got " << got << ", want " << want;
}

void ExpectNear(const Matrix3& got, const Matrix3& want, float tol, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        ExpectNear(got[i], want[i], tol, what + " row " + std::to_string(i));
}

TEST(Matrix3, DefaultIsTheIdentityWithAllIdentityFlags) {
    Matrix3 m;
    Point3 p(1.5f, -2.0f, 3.0f);
    EXPECT_EQ(p * m, p);
    EXPECT_EQ(m.GetIdentFlags(), MAT_IDENT);
    m.SetRow(3, {1, 2, 3});
    m.IdentityMatrix();
    EXPECT_EQ(m, Matrix3());
    EXPECT_EQ(m.GetIdentFlags(), MAT_IDENT);
}

struct RotationCase {
    const char* name;
    Matrix3 (*make)(float);
    float angle;
    Point3 in, out;
};

TEST(Matrix3, RotationsTurnKnownPointsCounterClockwise) {
    const RotationCase cases[] = {
        {"Z +90 takes x to y", RotateZMatrix, HALF_PI, {1, 0, 0}, {0, 1, 0}},
        {"Z +90 takes y to -x", RotateZMatrix, HALF_PI, {0, 1, 0}, {-1, 0, 0}},
        {"X +90 takes y to z", RotateXMatrix, HALF_PI, {0, 1, 0}, {0, 0, 1}},
        {"X +90 takes z to -y", RotateXMatrix, HALF_PI, {0, 0, 1}, {0, -1, 0}},
        {"Y +90 takes z to x", RotateYMatrix, HALF_PI, {0, 0, 1}, {1, 0, 0}},
        {"Y +90 takes x to -z", RotateYMatrix, HALF_PI, {1, 0, 0}, {0, 0, -1}},
        {"Z 180 keeps z", RotateZMatrix, 2 * HALF_PI, {1, 2, 3}, {-1, -2, 3}},
        {"X -90 takes y to -z", RotateXMatrix, -HALF_PI, {0, 2, 0}, {0, 0, -2}},
    };
    for (const auto& c : cases) {
        Matrix3 r = c.make(c.angle);
        ExpectNear(c.in * r, c.out, 1e-6f, c.name);
        // The member forms are the same rotation applied to the identity.
        Matrix3 post, pre;
        if (c.make == RotateXMatrix) post.RotateX(c.angle), pre.PreRotateX(c.angle);
        if (c.make == RotateYMatrix) post.RotateY(c.angle), pre.PreRotateY(c.angle);
        if (c.make == RotateZMatrix) post.RotateZ(c.angle), pre.PreRotateZ(c.angle);
        ExpectNear(post, r, 0.0f, std::string(c.name) + " (post)");
        ExpectNear(pre, r, 0.0f, std::string(c.name) + " (pre)");
    }
}

TEST(Matrix3, PreRotateZTurnsAboutTheLocalAxisAndKeepsTheTranslation) {
    Matrix3 pre = TransMatrix({5, 0, 0});
    pre.PreRotateZ(HALF_PI);
    ExpectNear(pre.GetTrans(), {5, 0, 0}, 1e-6f, "pre translation");
    ExpectNear(Point3(1, 0, 0) * pre, {5, 1, 0}, 1e-6f, "pre point");

    Matrix3 post = TransMatrix({5, 0, 0});
    post.RotateZ(HALF_PI);
    ExpectNear(post.GetTrans(), {0, 5, 0}, 1e-6f, "post translation");
    ExpectNear(Point3(1, 0, 0) * post, {0, 6, 0}, 1e-6f, "post point");
}

TEST(Matrix3, PreAndPostTranslateAndScaleApplyInTheirOrder) {
    Matrix3 m = RotateZMatrix(HALF_PI);
    m.PreTranslate({1, 0, 0}); // along the local x, which is world y
    ExpectNear(m.GetTrans(), {0, 1, 0}, 1e-6f, "PreTranslate");
    m.Translate({1, 0, 0});
    ExpectNear(m.GetTrans(), {1, 1, 0}, 1e-6f, "Translate");

    Matrix3 s = TransMatrix({1, 1, 1});
    s.PreScale({2, 3, 4});
    EXPECT_EQ(s.GetTrans(), Point3(1, 1, 1));
    EXPECT_EQ(Point3(1, 1, 1) * s, Point3(3, 4, 5));
    s = TransMatrix({1, 1, 1});
    s.Scale({2, 3, 4});
    EXPECT_EQ(s.GetTrans(), Point3(2, 3, 4));
    EXPECT_EQ(Point3(1, 1, 1) * s, Point3(4, 6, 8));
}

TEST(Matrix3, ProductAppliesTheLeftFactorFirst) {
    Matrix3 ab = TransMatrix({1, 0, 0}) * RotateZMatrix(HALF_PI);
    ExpectNear(Point3(0, 0, 0) * ab, {0, 1, 0}, 1e-6f, "translate then rotate");
    Matrix3 ba = RotateZMatrix(HALF_PI) * TransMatrix({1, 0, 0});
    ExpectNear(Point3(0, 0, 0) * ba, {1, 0, 0}, 1e-6f, "rotate then translate");
    Point3 p(0.5f, -2.0f, 7.0f);
    ExpectNear(p * ab, (p * TransMatrix({1, 0, 0})) * RotateZMatrix(HALF_PI), 1e-6f, "p*(A*B)");
}

TEST(Matrix3, VectorTransformIgnoresTheTranslation) {
    Matrix3 m = ScaleMatrix({2, 2, 2}) * TransMatrix({10, 20, 30});
    EXPECT_EQ(VectorTransform(m, {1, 2, 3}), Point3(2, 4, 6));
    EXPECT_EQ(Point3(1, 2, 3) * m, Point3(12, 24, 36));
}

Matrix3 Composite(Point3 scale, float ax, float ay, float az, Point3 trans) {
    Matrix3 m = ScaleMatrix(scale);
    m.RotateX(ax);
    m.RotateY(ay);
    m.RotateZ(az);
    m.Translate(trans);
    return m;
}

struct InverseCase {
    const char* name;
    Matrix3 m;
};

TEST(Matrix3, InverseUndoesTheTransform) {
    const InverseCase cases[] = {
        {"identity", Matrix3()},
        {"translation", TransMatrix({3, -4, 5})},
        {"rotation", Composite({1, 1, 1}, 0.3f, -1.1f, 2.0f, {})},
        {"non-uniform scale", ScaleMatrix({2, 0.5f, 8})},
        {"scale, rotation, translation", Composite({2, 3, 0.25f}, 0.7f, 0.2f, -0.4f, {9, 8, 7})},
        {"mirror", ScaleMatrix({-1, 1, 1}) * TransMatrix({1, 2, 3})},
        {"shear rows", Matrix3({1, 0.5f, 0}, {0, 1, 0.25f}, {0.3f, 0, 1}, {-2, 1, 4})},
        {"far away", Composite({1, 1, 1}, 0.0f, 0.0f, 1.0f, {1e5f, -2e5f, 5e4f})},
    };
    const Point3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7, 0.5f, 11}};
    for (const auto& c : cases) {
        Matrix3 inv = Inverse(c.m);
        // Single precision: errors grow with the size of the translation.
        float tol = 1e-6f * (10.0f + c.m.GetTrans().Length());
        ExpectNear(c.m * inv, Matrix3(), tol, std::string(c.name) + " M*inv");
        ExpectNear(inv * c.m, Matrix3(), tol, std::string(c.name) + " inv*M");
        for (const Point3& p : points)
            ExpectNear((p * c.m) * inv, p, tol, std::string(c.name) + " round trip");
    }
}

TEST(Matrix3, InverseOfASingularMatrixKeepsOnlyThePosition) {
    const float inf = INFINITY, nan = NAN;
    struct Case {
        const char* name;
        Matrix3 m;
        Point3 trans;
    } cases[] = {
        {"flattened axis", ScaleMatrix({1, 0, 1}) * TransMatrix({3, 4, 5}), {-3, -4, -5}},
        {"all zero", Matrix3({}, {}, {}, {1, 1, 1}), {-1, -1, -1}},
        {"too small to invert in float", ScaleMatrix({1e-39f, 1e-39f, 1e-39f}), {}},
        {"infinite axis", Matrix3({inf, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 0}), {-2, 0, 0}},
        {"NaN everywhere",
         Matrix3({nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}),
         {}},
    };
    for (const auto& c : cases) {
        Matrix3 inv = Inverse(c.m);
        EXPECT_EQ(inv, TransMatrix(c.trans)) << c.name << ": " << c.m << " gave " << inv;
    }
}

TEST(Matrix3, IdentityFlagsPromiseOnlyWhatIsTrue) {
    struct Case {
        const char* name;
        Matrix3 m;
        DWORD flags;
    } cases[] = {
        {"translation", TransMatrix({1, 0, 0}), ROT_IDENT | SCL_IDENT},
        {"rotation", RotateYMatrix(0.5f), POS_IDENT | SCL_IDENT},
        {"scale", ScaleMatrix({1, 2, 3}), POS_IDENT | ROT_IDENT},
        {"rotation then translation", RotateYMatrix(0.5f) * TransMatrix({1, 0, 0}), SCL_IDENT},
        {"inverse of a rotation", Inverse(RotateXMatrix(1.0f)), POS_IDENT | SCL_IDENT},
        {"rows given", Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.m.GetIdentFlags(), c.flags) << c.name;
    // The flags are hints: equal rows compare equal whatever the flags say.
    EXPECT_EQ(Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}), Matrix3());
}

TEST(Point3, VectorOperations) {
    Point3 x(1, 0, 0), y(0, 1, 0);
    EXPECT_EQ(x ^ y, Point3(0, 0, 1));
    EXPECT_EQ(CrossProd(y, x), Point3(0, 0, -1));
    EXPECT_EQ(Point3(1, 2, 3) % Point3(4, -5, 6), 12.0f);
    EXPECT_EQ(Point3(3, 4, 0).Length(), 5.0f);
    EXPECT_EQ(Normalize(Point3(0, 3, 4)), Point3(0, 0.6f, 0.8f));
    EXPECT_EQ(Point3().Normalize(), Point3());
    EXPECT_EQ(2.0f * Point3(1, 2, 3) - Point3(1, 1, 1) / 2.0f, Point3(1.5f, 3.5f, 5.5f));
    EXPECT_EQ(Point3(1, 2, 3) * Point3(2, 3, 4), Point3(2, 6, 12));
    Point3 p(7, 8, 9);
    p[1] = -1;
    EXPECT_EQ(p[0] + p[1] + p[2], 15.0f);
}

} // namespace

namespace {

TEST(Matrix3, HasFiniteInverseOnlyWhenInverseGivesOne) {
    struct Case {
        const char* name;
        Matrix3 m;
        bool invertible;
    };
    Matrix3 rotated = RotateZMatrix(0.7f) * TransMatrix({1e30f, -5.0f, 3.0f});
    const Case cases[] = {
        {"identity", Matrix3(), true},
        {"rotated and far", rotated, true},
        {"tiny but normal scale", ScaleMatrix({1e-30f, 1e-30f, 1e-30f}), true},
        {"scale 0 on one axis", ScaleMatrix({1.0f, 0.0f, 1.0f}), false},
        {"inverse past single precision", ScaleMatrix({1.0f, 1e-40f, 1.0f}), false},
        {"small scale far away", ScaleMatrix({1e-10f, 1e-10f, 1e-10f}) * TransMatrix({1e30f, 0, 0}),
         false},
        {"not a number", ScaleMatrix({1.0f, std::nanf(""), 1.0f}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasFiniteInverse(c.m), c.invertible) << c.name;
        if (c.invertible) {
            Matrix3 back = c.m * Inverse(c.m);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i][i], 1.0f, 1e-5f) << c.name;
        }
    }
}

} // namespace
