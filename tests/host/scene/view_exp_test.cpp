#include "host/scene/view_exp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Front view: looking along +Y at the origin, world X to the right and Z up.
Matrix3 FrontTM() {
    return ViewCamera::LookAt(Point3(0, -100, 0), Point3(0, 0, 0), Point3(0, 0, 1));
}

struct CameraCase {
    const char* name;
    ViewCamera camera;
    Point3 world;
    Point3 screen; // with depth
};

std::ostream& operator<<(std::ostream& os, const CameraCase& c) {
    return os << c.name << " at " << c.world;
}

TEST(ViewCameraTest, ProjectsAndCastsRaysBackThroughThePixel) {
    // 640 by 480: a 90 degree field of view has 320 pixels per unit of x over depth.
    const CameraCase cases[] = {
        {"top", ViewCamera(), {10, 20, 5}, {330, 220, -5}},
        {"top, 2 px per unit", ViewCamera::Orthographic(Matrix3(), 2), {10, 20, 0}, {340, 200, 0}},
        {"front", ViewCamera::Orthographic(FrontTM(), 1), {10, 0, 20}, {330, 220, 100}},
        {"perspective", ViewCamera::Perspective(FrontTM(), PI / 2), {10, 0, 20}, {352, 176, 100}},
        {"perspective, nearer",
         ViewCamera::Perspective(FrontTM(), PI / 2),
         {10, -50, 0},
         {384, 240, 50}},
    };
    for (const CameraCase& c : cases) {
        Point3 s;
        ASSERT_TRUE(c.camera.WorldToScreen(c.world, 640, 480, s)) << c;
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c;
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f) << c;
        Ray ray = c.camera.ScreenToWorldRay(s.x, s.y, 640, 480);
        EXPECT_NEAR(ray.dir.Length(), 1.0f, 1e-5f) << c;
        // The world point lies on the ray.
        Point3 toPoint = c.world - ray.p;
        Point3 off = toPoint - ray.dir * DotProd(toPoint, ray.dir);
        EXPECT_LT(off.Length(), 1e-3f) << c << ": " << ray;
    }
}

TEST(ViewCameraTest, PointsBehindAPerspectiveEyeHaveNoScreenPoint) {
    ViewCamera camera = ViewCamera::Perspective(FrontTM(), PI / 2);
    Point3 s;
    EXPECT_FALSE(camera.WorldToScreen(Point3(0, -150, 0), 640, 480, s));
    EXPECT_FALSE(camera.WorldToScreen(Point3(0, -100, 0), 640, 480, s)) << "the eye itself";
    EXPECT_TRUE(
        ViewCamera::Orthographic(FrontTM(), 1).WorldToScreen(Point3(0, -150, 0), 640, 480, s))
        << "orthographic views see everything";
}

TEST(ViewCameraTest, UnusableProjectionsFallBackToDefaults) {
    EXPECT_NEAR(ViewCamera::Perspective(Matrix3(), 0).Scale(), PI / 4, 1e-6f);
    EXPECT_NEAR(ViewCamera::Perspective(Matrix3(), PI).Scale(), PI / 4, 1e-6f);
    EXPECT_EQ(ViewCamera::Orthographic(Matrix3(), -2).Scale(), 1.0f);
    EXPECT_EQ(ViewCamera::Orthographic(Matrix3(), NAN).Scale(), 1.0f);
}

TEST(ViewExpTest, SnapPointLandsOnTheConstructionPlane) {
    ViewExp top(ViewCamera(), 640, 480);
    IPoint2 out;
    EXPECT_EQ(top.SnapPoint(IPoint2(330, 220), out), Point3(10, 20, 0));
    EXPECT_EQ(out, IPoint2(330, 220));

    ViewExp persp(
        ViewCamera::Perspective(
            ViewCamera::LookAt(Point3(30, -100, 80), Point3(0, 0, 0), Point3(0, 0, 1)), PI / 3),
        640, 480);
    for (IPoint2 in : {IPoint2(320, 240), IPoint2(100, 400), IPoint2(600, 300)}) {
        Point3 p = persp.SnapPoint(in, out);
        EXPECT_EQ(p.z, 0.0f) << in;
        EXPECT_EQ(out, in) << "the plane point shows under the mouse: " << p;
    }
}

TEST(ViewExpTest, SnapPointAnswersInThePlanesOwnCoordinates) {
    ViewExp top(ViewCamera(), 640, 480);
    top.SetConstructionTM(TransMatrix(Point3(100, 0, 5)));
    IPoint2 out;
    EXPECT_EQ(top.SnapPoint(IPoint2(330, 220), out), Point3(-90, 20, 0));
    Matrix3 turned = RotateZMatrix(PI / 2);
    Point3 p = top.SnapPoint(IPoint2(330, 240), out, &turned);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f) << p;
    EXPECT_NEAR(p.y, -10.0f, 1e-4f) << "world +X is the turned plane's -Y: " << p;
}

TEST(ViewExpTest, GridSnapRoundsPointsAndLengths) {
    ViewExp top(ViewCamera(), 640, 480);
    EXPECT_FALSE(top.GetGridSnap());
    EXPECT_EQ(top.SnapLength(27.0f), 27.0f);
    top.SetGridSnap(TRUE, 10.0f);
    IPoint2 out;
    EXPECT_EQ(top.SnapPoint(IPoint2(336, 223), out), Point3(20, 20, 0));
    EXPECT_EQ(out, IPoint2(340, 220)) << "the screen point of the snapped point";
    EXPECT_EQ(top.SnapLength(27.0f), 30.0f);
    EXPECT_EQ(top.SnapLength(-24.0f), -20.0f);
    top.SetGridSnap(TRUE, 0.0f);
    EXPECT_FALSE(top.GetGridSnap()) << "no grid without a spacing";
    EXPECT_EQ(top.GetGridSpacing(), 10.0f);
}

TEST(ViewExpTest, ViewsEdgeOnToThePlaneStillGiveAPlanePoint) {
    ViewExp front(ViewCamera::Orthographic(FrontTM(), 1), 640, 480);
    IPoint2 out;
    Point3 p = front.SnapPoint(IPoint2(330, 200), out);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_NEAR(p.x, 10.0f, 1e-4f) << p;
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "the ray's point nearest the plane origin: " << p;
}

struct DispCase {
    const char* name;
    ViewCamera camera;
    Point3 base, dir;
    IPoint2 move;
    float expected;
};

std::ostream& operator<<(std::ostream& os, const DispCase& c) {
    return os << c.name << ", mouse by " << c.move;
}

TEST(ViewExpTest, CPDispMeasuresTheMouseAlongTheDirectionsScreenImage) {
    const Point3 Z(0, 0, 1), X(1, 0, 0);
    const DispCase cases[] = {
        // Seen end-on: up by one pixel is one pixel's world size.
        {"top, Z end-on", ViewCamera::Orthographic(Matrix3(), 2), {}, Z, {0, -10}, 5},
        {"top, Z end-on, down", ViewCamera::Orthographic(Matrix3(), 2), {}, Z, {0, 8}, -4},
        {"top, Z end-on, sideways", ViewCamera::Orthographic(Matrix3(), 2), {}, Z, {7, 0}, 0},
        {"top, X", ViewCamera::Orthographic(Matrix3(), 2), {}, X, {10, 6}, 5},
        {"top, X scaled", ViewCamera::Orthographic(Matrix3(), 2), {}, X * 3, {10, 0}, 5},
        {"front, Z", ViewCamera::Orthographic(FrontTM(), 2), {}, Z, {3, -10}, 5},
        {"front, -Z", ViewCamera::Orthographic(FrontTM(), 2), {}, -Z, {0, -10}, -5},
        // 320 pixels per unit over depth, base 100 away: 3.2 pixels per unit.
        {"perspective, Z", ViewCamera::Perspective(FrontTM(), PI / 2), {}, Z, {0, -32}, 10},
        {"perspective, X nearer",
         ViewCamera::Perspective(FrontTM(), PI / 2),
         {0, -50, 0},
         X,
         {64, 0},
         10},
    };
    for (const DispCase& c : cases) {
        ViewExp vpt(c.camera, 640, 480);
        IPoint2 from(300, 200);
        EXPECT_NEAR(vpt.GetCPDisp(c.base, c.dir, from, from + c.move), c.expected, 1e-3f) << c;
    }
}

TEST(ViewExpTest, CPDispSnapsOnlyWhenAsked) {
    ViewExp top(ViewCamera(), 640, 480);
    top.SetGridSnap(TRUE, 10.0f);
    const Point3 Z(0, 0, 1);
    EXPECT_EQ(top.GetCPDisp(Point3(), Z, IPoint2(0, 30), IPoint2(0, 3)), 27.0f);
    EXPECT_EQ(top.GetCPDisp(Point3(), Z, IPoint2(0, 30), IPoint2(0, 3), TRUE), 30.0f);
    EXPECT_EQ(top.GetCPDisp(Point3(), Point3(), IPoint2(0, 30), IPoint2(0, 3)), 0.0f)
        << "no direction, no distance";
}

TEST(ViewExpTest, MapsBetweenScreenAndWorld) {
    ViewExp top(ViewCamera(), 640, 480);
    Ray ray;
    top.MapScreenToWorldRay(330, 220, ray);
    EXPECT_EQ(ray.p, Point3(10, 20, 0));
    EXPECT_EQ(ray.dir, Point3(0, 0, -1));
    Point3 s;
    EXPECT_TRUE(top.MapWorldToScreen(Point3(10, 20, 0), s));
    EXPECT_EQ(s, Point3(330, 220, 0));
    EXPECT_FALSE(top.IsPerspView());
    EXPECT_EQ(top.GetClosestHit(), nullptr);
}

} // namespace
