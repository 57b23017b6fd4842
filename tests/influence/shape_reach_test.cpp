// A shape reaches some point exactly when ShapeFalloff is above 0 somewhere: checked against
// the shape term on a grid through and around the gizmo, for solids, shells and zero sizes.
#include "influence/shape_reach.h"

#include "influence/gizmo_weight.h"
#include "tests/influence/gizmo_records.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ReachCase {
    const char* what;
    GizmoSample sample;
    bool reaches;
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
    return os << c.what << ": " << c.sample;
}

/// The largest shape term on a grid of step 0.25 over [-12, 12] on each axis, which holds
/// every zone of the shapes below.
float LargestShapeTerm(const GizmoSample& s) {
    float largest = 0.0f;
    for (float x = -12.0f; x <= 12.0f; x += 0.25f)
        for (float y = -12.0f; y <= 12.0f; y += 0.25f)
            for (float z = -12.0f; z <= 12.0f; z += 0.25f)
                largest = std::max(largest, ShapeFalloff(s, Point3(x, y, z)));
    return largest;
}

class ShapeReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ShapeReach, AgreesWithTheShapeTerm) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(ShapeReachesAnyPoint(c.sample), c.reaches) << c;
    EXPECT_EQ(LargestShapeTerm(c.sample) > 0.0f, c.reaches) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeReach,
    ::testing::Values(
        ReachCase{"sphere of nothing", MakeSphere(0, 0), false},
        ReachCase{"sphere, falloff only", MakeSphere(0, 5), true},
        ReachCase{"sphere without falloff", MakeSphere(5, 5), true},
        ReachCase{"sphere shell without falloff", WithShell(MakeSphere(5, 5), 5), false},
        ReachCase{"sphere shell", WithShell(MakeSphere(5, 8), 5), true},
        ReachCase{"box of nothing", MakeBox(0, 0, 0, 0), false},
        ReachCase{"flat box without falloff", MakeBox(4, 4, 0, 0), false},
        ReachCase{"box without falloff", MakeBox(4, 4, 1, 0), true},
        ReachCase{"point box with falloff", MakeBox(0, 0, 0, 3), true},
        ReachCase{"box shell without falloff", WithShell(MakeBox(4, 4, 4, 0), 0), false},
        ReachCase{"box shell", WithShell(MakeBox(4, 4, 4, 3), 3), true},
        ReachCase{"cylinder of nothing", MakeCylinder(0, 0, 0), false},
        ReachCase{"disc without falloff", MakeCylinder(5, 0, 0), false},
        ReachCase{"line without falloff", MakeCylinder(0, 5, 0), false},
        ReachCase{"cylinder without falloff", MakeCylinder(5, 5, 0), true},
        ReachCase{"line with falloff", MakeCylinder(0, 5, 2), true},
        ReachCase{"cylinder shell without falloff", WithShell(MakeCylinder(5, 5, 0), 0), false}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

} // namespace
