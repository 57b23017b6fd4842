#include "host/shading/plain_shade_context.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Point3& got, const Point3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what << ": " << got << " want " << want;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what << ": " << got << " want " << want;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what << ": " << got << " want " << want;
}

TEST(PlainShadeContext, CameraSpaceIsWorldSpaceByDefault) {
    PlainShadeContext sc;
    Point3 p(1.0f, -2.0f, 3.0f);
    sc.SetPoint(p);
    EXPECT_EQ(sc.P(), p);
    EXPECT_EQ(sc.PointTo(p, REF_WORLD), p);
    EXPECT_EQ(sc.PointTo(p, REF_CAMERA), p);
    EXPECT_EQ(sc.PointFrom(p, REF_WORLD), p);
}

struct FrameCase {
    Point3 camera;
    Point3 world;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) {
    return os << "camera " << c.camera;
}

class CameraFrameTest : public ::testing::TestWithParam<FrameCase> {};

// Camera space scaled by 2, then moved by (10, 0, -5) into world space.
TEST_P(CameraFrameTest, ConvertsBetweenCameraAndWorldWithTheRenderersMatrix) {
    PlainShadeContext sc(ScaleMatrix(Point3(2, 2, 2)) * TransMatrix(Point3(10, 0, -5)));
    const FrameCase& c = GetParam();
    ExpectNear(sc.PointTo(c.camera, REF_WORLD), c.world, "to world");
    ExpectNear(sc.PointFrom(c.world, REF_WORLD), c.camera, "from world");
    ExpectNear(sc.PointTo(c.camera, REF_CAMERA), c.camera, "camera to camera");
    ExpectNear(sc.PointFrom(c.camera, REF_CAMERA), c.camera, "camera from camera");
}

INSTANTIATE_TEST_SUITE_P(Points, CameraFrameTest,
                         ::testing::Values(FrameCase{{0, 0, 0}, {10, 0, -5}},
                                           FrameCase{{1, 2, 3}, {12, 4, 1}},
                                           FrameCase{{-5, 0, 2.5f}, {0, 0, 0}}));

TEST(PlainShadeContext, HoldsNormalViewTimeAndLights) {
    PlainShadeContext sc;
    EXPECT_EQ(sc.Normal(), Point3(0, 0, 1));
    EXPECT_EQ(sc.ViewDir(), Point3(0, 0, -1));
    sc.SetNormal(Point3(0, 1, 0));
    sc.SetViewDir(Point3(0, 0, -4));
    sc.SetTime(480);
    EXPECT_EQ(sc.Normal(), Point3(0, 1, 0));
    EXPECT_EQ(sc.ViewDir(), Point3(0, 0, -1)) << "the view direction is a unit vector";
    EXPECT_EQ(sc.CurTime(), 480);

    EXPECT_EQ(sc.NumLights(), 0);
    sc.AddLight({Point3(0, 10, 0), Color(1.0f, 0.5f, 0.25f), 2.0f});
    ASSERT_EQ(sc.NumLights(), 1);
    ASSERT_NE(sc.GetLight(0), nullptr);
    EXPECT_EQ(sc.GetLight(0)->position, Point3(0, 10, 0));
    EXPECT_EQ(sc.GetLight(0)->Intensity(), Color(2.0f, 1.0f, 0.5f));
    EXPECT_EQ(sc.GetLight(1), nullptr);
    EXPECT_EQ(sc.GetLight(-1), nullptr);
}

} // namespace
