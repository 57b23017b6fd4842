#include "host/viewport/graphics_window.h"
#include "host/viewport/line_proc.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A top view, one pixel per unit: world (x, y) is pixel (320 + x, 240 - y).
class GraphicsWindowTest : public ::testing::Test {
protected:
    GraphicsWindow gw{ViewCamera(), 640, 480};
};

TEST_F(GraphicsWindowTest, PolylinesBecomeSegmentsInTheWindowTransform) {
    Point3 square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    gw.setTransform(TransMatrix(Point3(5, 0, 0)));
    gw.polyline(4, square, nullptr, FALSE, nullptr);
    ASSERT_EQ(gw.Segments().size(), 3u);
    gw.polyline(4, square, nullptr, TRUE, nullptr);
    ASSERT_EQ(gw.Segments().size(), 7u);
    const GWSegment& closing = gw.Segments()[6];
    EXPECT_EQ(closing.world[0], Point3(5, 10, 0));
    EXPECT_EQ(closing.world[1], Point3(5, 0, 0));
    EXPECT_EQ(closing.screen[1], Point3(325, 240, 0));

    int edges[4] = {GW_EDGE_VIS, GW_EDGE_SKIP, GW_EDGE_VIS, GW_EDGE_SKIP};
    Point3 colours[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    gw.ClearRecord();
    gw.polyline(4, square, colours, TRUE, edges);
    ASSERT_EQ(gw.Segments().size(), 2u);
    EXPECT_EQ(gw.Segments()[0].color, Point3(1, 0, 0)) << "the start point's colour";
    EXPECT_EQ(gw.Segments()[1].color, Point3(0, 0, 1));
    gw.polyline(1, square, nullptr, TRUE, nullptr);
    EXPECT_EQ(gw.Segments().size(), 2u) << "one point is no segment";
}

struct RegionCase {
    const char* name;
    int type;
    int crossing;
    IPoint2 p[2];
    BOOL hit;
};

std::ostream& operator<<(std::ostream& os, const RegionCase& c) {
    return os << c.name;
}

TEST(HitRegionTest, SegmentsMeetRegionsByTheirRules) {
    // The segment from (100, 100) to (200, 100); point regions use a tolerance of 3.
    const Point3 a(100, 100, 0), b(200, 100, 0);
    const RegionCase cases[] = {
        {"point just within", POINT_RGN, TRUE, {{150, 103}}, TRUE},
        {"point just outside", POINT_RGN, TRUE, {{150, 104}}, FALSE},
        {"point past the end", POINT_RGN, TRUE, {{97, 100}}, TRUE},
        {"point further past the end", POINT_RGN, TRUE, {{96, 100}}, FALSE},
        {"point, window flag ignored", POINT_RGN, FALSE, {{150, 101}}, TRUE},
        {"window around it", RECT_RGN, FALSE, {{210, 90}, {90, 110}}, TRUE},
        {"window around half", RECT_RGN, FALSE, {{150, 90}, {250, 110}}, FALSE},
        {"crossing half", RECT_RGN, TRUE, {{150, 90}, {250, 110}}, TRUE},
        {"crossing the middle only", RECT_RGN, TRUE, {{140, 50}, {160, 150}}, TRUE},
        {"crossing beside it", RECT_RGN, TRUE, {{140, 101}, {160, 150}}, FALSE},
        {"circle crossing", CIRCLE_RGN, TRUE, {{150, 120}, {150, 100}}, TRUE},
        {"circle short of it", CIRCLE_RGN, TRUE, {{150, 120}, {150, 101}}, FALSE},
        {"circle window around", CIRCLE_RGN, FALSE, {{150, 100}, {150, 160}}, TRUE},
        {"circle window too small", CIRCLE_RGN, FALSE, {{150, 100}, {150, 140}}, FALSE},
    };
    for (const RegionCase& c : cases) {
        HitRegion hr;
        IPoint2 p[2] = {c.p[0], c.p[1]};
        MakeHitRegion(hr, c.type, c.crossing, 3, p);
        float distance = -1;
        EXPECT_EQ(SegmentHitsRegion(hr, a, b, distance), c.hit) << c << ": " << hr;
    }
}

TEST(HitRegionTest, PointRegionsReportTheDistance) {
    HitRegion hr;
    IPoint2 p(150, 102);
    MakeHitRegion(hr, POINT_RGN, TRUE, 4, &p);
    float distance = 0;
    ASSERT_TRUE(SegmentHitsRegion(hr, Point3(100, 100, 0), Point3(200, 100, 0), distance));
    EXPECT_FLOAT_EQ(distance, 2.0f);
}

TEST_F(GraphicsWindowTest, PickingTestsInsteadOfDrawing) {
    Point3 inside[2] = {{-10, 0, 0}, {10, 0, 0}};     // pixels 310..330 on row 240
    Point3 outside[2] = {{-10, 50, 0}, {100, 50, 0}}; // row 190, out to column 420
    HitRegion window;
    IPoint2 corners[2] = {IPoint2(300, 230), IPoint2(340, 250)};
    MakeHitRegion(window, RECT_RGN, FALSE, 0, corners);
    gw.setRndLimits(GW_PICK);
    gw.setHitRegion(&window);
    gw.clearHitCode();
    gw.polyline(2, inside, nullptr, FALSE, nullptr);
    EXPECT_TRUE(gw.getHitCode());
    EXPECT_EQ(gw.getHitDistance(), 0u);
    gw.polyline(2, outside, nullptr, FALSE, nullptr);
    int abortOnHit = TRUE;
    DWORD distance = 0;
    EXPECT_FALSE(gw.checkHitCode(abortOnHit, distance))
        << "a window selects only what lies wholly inside";
    EXPECT_FALSE(abortOnHit);

    HitRegion point;
    IPoint2 near(321, 243);
    MakeHitRegion(point, POINT_RGN, TRUE, 4, &near);
    gw.setHitRegion(&point);
    gw.clearHitCode();
    EXPECT_FALSE(gw.getHitCode());
    EXPECT_EQ(gw.getHitDistance(), 0xFFFFFFFFu) << "no hit, no distance";
    gw.polyline(2, outside, nullptr, FALSE, nullptr);
    gw.polyline(2, inside, nullptr, FALSE, nullptr);
    EXPECT_TRUE(gw.checkHitCode(abortOnHit, distance));
    EXPECT_TRUE(abortOnHit) << "nothing more can undo a crossing hit";
    EXPECT_EQ(distance, 3u);

    Point3 mark(0, 100, 0); // pixel (320, 140)
    IPoint2 onMark(322, 141);
    MakeHitRegion(point, POINT_RGN, TRUE, 4, &onMark);
    gw.setHitRegion(&point);
    gw.clearHitCode();
    gw.marker(&mark, PLUS_SIGN_MRKR);
    EXPECT_TRUE(gw.getHitCode());
    EXPECT_EQ(gw.Rasterize().Pixel(320, 240), 0u) << "picked geometry is never drawn";
}

TEST_F(GraphicsWindowTest, RasterisesDrawnLinesAndMarkersInTheirColours) {
    Point3 line[2] = {{-10, 0, 0}, {10, 0, 0}};
    gw.setColor(CLEAR_COLOR, 0, 0, 0.5f);
    gw.setColor(LINE_COLOR, 1, 0, 0);
    gw.polyline(2, line, nullptr, FALSE, nullptr);
    Point3 mark(0, 100, 0);
    gw.setColor(LINE_COLOR, Point3(0, 1, 0));
    gw.marker(&mark, PLUS_SIGN_MRKR);
    ViewportImage image = gw.Rasterize();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.rgb.size(), 640u * 480u * 3u);
    for (int x = 310; x <= 330; ++x) EXPECT_EQ(image.Pixel(x, 240), 0xFF0000u) << x;
    EXPECT_EQ(image.Pixel(309, 240), 0x000080u) << "the clear colour";
    EXPECT_EQ(image.Pixel(320, 241), 0x000080u);
    EXPECT_EQ(image.Pixel(320, 138), 0x00FF00u) << "the marker's plus";
    EXPECT_EQ(image.Pixel(321, 139), 0x000080u);
    EXPECT_EQ(image.Pixel(-1, 0), 0u);
}

TEST_F(GraphicsWindowTest, FarLinesAreClippedToTheImage) {
    Point3 across[2] = {{-1e9f, 0, 0}, {1e9f, 0, 0}};
    Point3 away[2] = {{1e6f, 1e6f, 0}, {2e6f, 1e6f, 0}};
    gw.polyline(2, across, nullptr, FALSE, nullptr);
    gw.polyline(2, away, nullptr, FALSE, nullptr);
    ViewportImage image = gw.Rasterize();
    EXPECT_EQ(image.Pixel(0, 240), 0xFFFFFFu);
    EXPECT_EQ(image.Pixel(639, 240), 0xFFFFFFu);
    EXPECT_EQ(image.Pixel(320, 239), 0u);
}

TEST(GraphicsWindowPerspective, KeepsOnlyWhatLiesInFrontOfTheEye) {
    // Eye at the origin looking down -Z.
    GraphicsWindow gw(ViewCamera::Perspective(Matrix3(), std::numbers::pi_v<float> / 2), 640, 480);
    Point3 through[2] = {{0, 0, 10}, {0, 0, -10}};
    Point3 behind[2] = {{0, 0, 10}, {5, 0, 1}};
    gw.polyline(2, through, nullptr, FALSE, nullptr);
    gw.polyline(2, behind, nullptr, FALSE, nullptr);
    ASSERT_EQ(gw.Segments().size(), 2u);
    const GWSegment& clipped = gw.Segments()[0];
    ASSERT_TRUE(clipped.visible);
    EXPECT_EQ(clipped.screen[1], Point3(320, 240, 10));
    EXPECT_GT(clipped.screen[0].z, 0.0f) << "the start moved in front of the eye";
    EXPECT_FALSE(gw.Segments()[1].visible);
}

TEST(BoxLineProcTest, GrowsByEveryPointThroughItsMatrix) {
    Matrix3 tm = TransMatrix(Point3(10, 0, 0));
    BoxLineProc moved(&tm);
    Point3 run[3] = {{-1, -2, -3}, {1, 2, 3}, {0, 5, 0}};
    EXPECT_EQ(moved.proc(run, 3), 0);
    EXPECT_EQ(moved.Box(), Box3(Point3(9, -2, -3), Point3(11, 5, 3)));
    BoxLineProc plain;
    EXPECT_TRUE(plain.Box().IsEmpty());
    plain.proc(run, 2);
    EXPECT_EQ(plain.Box(), Box3(Point3(-1, -2, -3), Point3(1, 2, 3)));
}

} // namespace
