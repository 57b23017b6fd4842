#include "gizmos/box_gizmo.h"
#include "gizmos/cylinder_gizmo.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/sphere_gizmo.h"
#include "host/viewport/graphics_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr float PI_8 = std::numbers::pi_v<float> / 8.0f;

// Keeps every run an outline routine emits.
class RunRecorder : public LineProc {
public:
    int proc(Point3* p, int n) override {
        runs.emplace_back(p, p + n);
        return 0;
    }
    std::vector<std::vector<Point3>> runs;
};

void ExpectNear(const Point3& got, const Point3& want, const char* what, int run) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what << " of run " << run << ": " << got;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what << " of run " << run << ": " << got;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what << " of run " << run << ": " << got;
}

struct Segment {
    int run;
    Point3 from, to;
};

// Run `last` ends exactly where run `first` starts.
struct Closure {
    int last, first;
};

struct OutlineCase {
    const char* name;
    void (*draw)(LineProc&);
    int runs;
    std::vector<Segment> spotChecks;
    std::vector<Closure> closures;
};

std::ostream& operator<<(std::ostream& os, const OutlineCase& c) {
    return os << c.name;
}

// Width 10, Length 20, Height 30 grown by 1: X = 6, Y = 11, Z = 16.
const OutlineCase OUTLINES[] = {
    {"box",
     [](LineProc& lp) { BoxOutline(lp, 10, 20, 30, 1); },
     12,
     {{0, {-6, 11, -16}, {6, 11, -16}},
      {3, {-6, -11, -16}, {-6, 11, -16}},
      {4, {-6, 11, 16}, {6, 11, 16}},
      {8, {-6, 11, 16}, {-6, 11, -16}},
      {11, {-6, -11, 16}, {-6, -11, -16}}},
     {{3, 0}, {7, 4}}},
    // Radius 10, Height 30 grown by 2: Re = 12, Z = 17.
    {"cylinder",
     [](LineProc& lp) { CylinderOutline(lp, 10, 30, 2); },
     49,
     {{0, {12, 0, -17}, {12, 0, 17}},
      {1, {12, 0, 17}, {12 * std::cos(PI_8), 12 * std::sin(PI_8), 17}},
      {2, {12, 0, -17}, {12 * std::cos(PI_8), 12 * std::sin(PI_8), -17}},
      {12, {0, 12, -17}, {0, 12, 17}},
      {48, {12, 0, -17}, {12, 0, 17}}},
     {{46, 1}, {47, 2}}},
    {"sphere",
     [](LineProc& lp) { SphereCircles(lp, 6); },
     48,
     {{0, {6, 0, 0}, {6 * std::cos(PI_8), 6 * std::sin(PI_8), 0}},
      {15, {6 * std::cos(15 * PI_8), 6 * std::sin(15 * PI_8), 0}, {6, 0, 0}},
      {16, {0, 6, 0}, {0, 6 * std::cos(PI_8), 6 * std::sin(PI_8)}},
      {32, {6, 0, 0}, {6 * std::cos(PI_8), 0, 6 * std::sin(PI_8)}},
      {47, {6 * std::cos(15 * PI_8), 0, 6 * std::sin(15 * PI_8)}, {6, 0, 0}}},
     {{15, 0}, {31, 16}, {47, 32}}},
};

class Outline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outline, IsOnlyTwoPointRunsInDrawingOrder) {
    const OutlineCase& c = GetParam();
    RunRecorder rec;
    c.draw(rec);
    ASSERT_EQ(static_cast<int>(rec.runs.size()), c.runs);
    for (size_t i = 0; i < rec.runs.size(); ++i) EXPECT_EQ(rec.runs[i].size(), 2u) << "run " << i;
    for (const Segment& s : c.spotChecks) {
        ExpectNear(rec.runs[static_cast<size_t>(s.run)][0], s.from, "start", s.run);
        ExpectNear(rec.runs[static_cast<size_t>(s.run)][1], s.to, "end", s.run);
    }
}

TEST_P(Outline, ClosesEveryPolygonExactly) {
    // Rims and circles come back to their first point bit for bit, so nothing shows a gap.
    RunRecorder rec;
    GetParam().draw(rec);
    for (const Closure& c : GetParam().closures)
        EXPECT_EQ(rec.runs[static_cast<size_t>(c.last)][1],
                  rec.runs[static_cast<size_t>(c.first)][0])
            << "run " << c.last << " back to run " << c.first;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Outline, ::testing::ValuesIn(OUTLINES));

std::unique_ptr<GizmoObject, void (*)(GizmoObject*)> NewGizmo(GizmoKind kind) {
    GizmoObject* g = nullptr;
    switch (kind) {
    case GizmoKind::Box:
        g = new BoxGizmo;
        break;
    case GizmoKind::Cylinder:
        g = new CylinderGizmo;
        break;
    case GizmoKind::Sphere:
        g = new SphereGizmo;
        break;
    }
    return {g, [](GizmoObject* o) { o->DeleteThis(); }};
}

struct ShapeCase {
    const char* name;
    GizmoKind kind;
    std::vector<std::pair<int, float>> params;
    int segments;
    /// Bound of the outer outline: the falloff outline when one is drawn.
    Box3 local;
    /// Bound of the first outline drawn, the shape itself.
    Box3 solid;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.name;
}

const ShapeCase SHAPES[] = {
    {"box",
     GizmoKind::Box,
     {{BOX_WIDTH, 10}, {BOX_LENGTH, 20}, {BOX_HEIGHT, 30}},
     12,
     {{-5, -10, -15}, {5, 10, 15}},
     {{-5, -10, -15}, {5, 10, 15}}},
    {"box with falloff",
     GizmoKind::Box,
     {{BOX_WIDTH, 10}, {BOX_LENGTH, 20}, {BOX_HEIGHT, 30}, {BOX_FALLOFF, 2}},
     24,
     {{-7, -12, -17}, {7, 12, 17}},
     {{-5, -10, -15}, {5, 10, 15}}},
    {"box with negative falloff",
     GizmoKind::Box,
     {{BOX_WIDTH, 10}, {BOX_LENGTH, 20}, {BOX_HEIGHT, 30}, {BOX_FALLOFF, -1}},
     12,
     {{-5, -10, -15}, {5, 10, 15}},
     {{-5, -10, -15}, {5, 10, 15}}},
    {"box dragged downwards",
     GizmoKind::Box,
     {{BOX_WIDTH, 10}, {BOX_LENGTH, 20}, {BOX_HEIGHT, -30}},
     12,
     {{-5, -10, 0}, {5, 10, 0}},
     {{-5, -10, 0}, {5, 10, 0}}},
    {"cylinder",
     GizmoKind::Cylinder,
     {{CYL_RADIUS, 10}, {CYL_HEIGHT, 30}},
     49,
     {{-10, -10, -15}, {10, 10, 15}},
     {{-10, -10, -15}, {10, 10, 15}}},
    {"cylinder with falloff",
     GizmoKind::Cylinder,
     {{CYL_RADIUS, 10}, {CYL_HEIGHT, 30}, {CYL_FALLOFF, 2}},
     98,
     {{-12, -12, -17}, {12, 12, 17}},
     {{-10, -10, -15}, {10, 10, 15}}},
    {"cylinder with negative sizes",
     GizmoKind::Cylinder,
     {{CYL_RADIUS, 10}, {CYL_HEIGHT, -4}, {CYL_FALLOFF, -3}},
     49,
     {{-10, -10, 0}, {10, 10, 0}},
     {{-10, -10, 0}, {10, 10, 0}}},
    {"sphere without falloff",
     GizmoKind::Sphere,
     {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 10}},
     48,
     {{-10, -10, -10}, {10, 10, 10}},
     {{-10, -10, -10}, {10, 10, 10}}},
    {"sphere with end inside start",
     GizmoKind::Sphere,
     {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 4}},
     48,
     {{-10, -10, -10}, {10, 10, 10}},
     {{-10, -10, -10}, {10, 10, 10}}},
    {"sphere with negative start",
     GizmoKind::Sphere,
     {{SPHERE_START_RADIUS, -3}, {SPHERE_END_RADIUS, 5}},
     96,
     {{-5, -5, -5}, {5, 5, 5}},
     {{0, 0, 0}, {0, 0, 0}}},
    {"sphere with falloff",
     GizmoKind::Sphere,
     {{SPHERE_START_RADIUS, 2}, {SPHERE_END_RADIUS, 6}},
     96,
     {{-6, -6, -6}, {6, 6, 6}},
     {{-2, -2, -2}, {2, 2, 2}}},
};

class Shape : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        gizmo = NewGizmo(GetParam().kind);
        for (auto [index, value] : GetParam().params) gizmo->pblock->SetValue(index, 0, value);
    }
    std::unique_ptr<GizmoObject, void (*)(GizmoObject*)> gizmo{nullptr, nullptr};
};

void ExpectBoxNear(const Box3& got, const Box3& want, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.pmin[i], want.pmin[i], 1e-4f) << what << " " << got << " axis " << i;
        EXPECT_NEAR(got.pmax[i], want.pmax[i], 1e-4f) << what << " " << got << " axis " << i;
    }
}

// Segments of one outline: box 12, cylinder 49, sphere 48.
size_t OutlineSegments(GizmoKind kind) {
    return kind == GizmoKind::Box ? 12 : kind == GizmoKind::Cylinder ? 49 : 48;
}

TEST_P(Shape, DrawsTheShapeThenItsFalloffOutline) {
    GraphicsWindow gw(ViewCamera(), 640, 480);
    gizmo->DrawGizmo(0, &gw);
    const std::vector<GWSegment>& drawn = gw.Segments();
    ASSERT_EQ(static_cast<int>(drawn.size()), GetParam().segments);
    Box3 first, all;
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (const Point3& end : drawn[i].world) {
            if (i < OutlineSegments(GetParam().kind)) first += end;
            all += end;
        }
    }
    ExpectBoxNear(first, GetParam().solid, "the shape itself");
    ExpectBoxNear(all, GetParam().local, "all outlines");
}

TEST_P(Shape, LocalBoundBoxIsTheOuterOutline) {
    Box3 box(Point3(1, 2, 3), Point3(4, 5, 6));
    gizmo->GetLocalBoundBox(0, nullptr, nullptr, box);
    ExpectBoxNear(box, GetParam().local, "local bound");
}

INSTANTIATE_TEST_SUITE_P(Gizmos, Shape, ::testing::ValuesIn(SHAPES));

TEST(SphereOutline, NegativeStartDrawsADegenerateInnerSet) {
    SphereGizmo sphere;
    sphere.pblock->SetValue(SPHERE_START_RADIUS, 0, -3.0f);
    sphere.pblock->SetValue(SPHERE_END_RADIUS, 0, 5.0f);
    GraphicsWindow gw(ViewCamera(), 640, 480);
    sphere.DrawGizmo(0, &gw);
    ASSERT_EQ(gw.Segments().size(), 96u);
    for (size_t i = 0; i < 48; ++i) {
        EXPECT_EQ(gw.Segments()[i].world[0], Point3()) << i;
        EXPECT_EQ(gw.Segments()[i].world[1], Point3()) << i;
    }
    EXPECT_NEAR(gw.Segments()[48].world[0].x, 5.0f, 1e-5f) << "outer set radius 5";
}

} // namespace
