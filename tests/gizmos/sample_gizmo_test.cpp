#include "gizmos/sample_gizmo.h"

#include "gizmos/gizmo_blocks.h"
#include "host/core/animate.h"
#include "tests/support/gizmo_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<int, float>>;

const float NAN_PARAM = std::numeric_limits<float>::quiet_NaN();

class SampleGizmoTest : public GizmoScene {
protected:
    /// A new gizmo of `kind` at `pos` with `settings` (parameter index, value) applied at time 0.
    INode* Gizmo(GizmoKind kind, const Settings& settings, const Point3& pos = Point3()) {
        GizmoObject* gizmo = nullptr;
        switch (kind) {
        case GizmoKind::Box:
            gizmo = new BoxGizmo;
            break;
        case GizmoKind::Cylinder:
            gizmo = new CylinderGizmo;
            break;
        case GizmoKind::Sphere:
            gizmo = new SphereGizmo;
            break;
        }
        for (const auto& [index, value] : settings) {
            if (gizmo->pblock->GetParameterType(index) == TYPE_INT)
                gizmo->pblock->SetValue(index, 0, static_cast<int>(value));
            else
                gizmo->pblock->SetValue(index, 0, value);
        }
        return AddNode(gizmo, pos);
    }
    GizmoSample Sample(GizmoKind kind, const Settings& settings) {
        Interval valid = FOREVER;
        return SampleGizmo(Gizmo(kind, settings), 0, valid);
    }
};

int Tail(GizmoKind kind, int tailParam) {
    return GizmoTailStart(kind) + tailParam;
}

struct IntensityCase {
    float percent;
    int active;
    float intensity;
};

std::ostream& operator<<(std::ostream& os, const IntensityCase& c) {
    return os << "Intensity " << c.percent << "%";
}

class IntensityTest : public SampleGizmoTest,
                      public ::testing::WithParamInterface<IntensityCase> {};

TEST_P(IntensityTest, IsAFractionAtMostOneAndActiveFromAFewHundredthsOfAPercent) {
    const IntensityCase& c = GetParam();
    for (GizmoKind kind : {GizmoKind::Sphere, GizmoKind::Box, GizmoKind::Cylinder}) {
        GizmoSample s = Sample(kind, {{Tail(kind, TAIL_INTENSITY), c.percent}});
        EXPECT_EQ(s.active, c.active) << c << " " << kind;
        EXPECT_FLOAT_EQ(s.intensity, c.intensity) << c << " " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Percentages, IntensityTest,
                         ::testing::Values(IntensityCase{0.02f, 1, 0.0002f},
                                           // 0.01 % is the least weight to the bit, and active;
                                           // the float below it is not.
                                           IntensityCase{0.01f, 1, 0.0001f},
                                           IntensityCase{0.00999999885f, 0, 0.0000999999829f},
                                           IntensityCase{0.0f, 0, 0.0f},
                                           IntensityCase{-5.0f, 0, -0.05f},
                                           IntensityCase{50.0f, 1, 0.5f},
                                           IntensityCase{150.0f, 1, 1.0f},
                                           IntensityCase{NAN_PARAM, 0, 0.0f}));

struct ShapeCase {
    const char* what;
    GizmoKind kind;
    Settings settings;
    float radius, falloff, halfWidth, halfHeight;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.what;
}

class ShapeTest : public SampleGizmoTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, SizesAreClampedAndHalvedForTheShape) {
    const ShapeCase& c = GetParam();
    GizmoSample s = Sample(c.kind, c.settings);
    EXPECT_EQ(s.kind, c.kind) << c;
    EXPECT_FLOAT_EQ(s.radius, c.radius) << c;
    EXPECT_FLOAT_EQ(s.falloff, c.falloff) << c;
    if (c.kind == GizmoKind::Box) {
        EXPECT_FLOAT_EQ(s.halfWidth, c.halfWidth) << c;
    }
    if (c.kind != GizmoKind::Sphere) {
        EXPECT_FLOAT_EQ(s.halfHeight, c.halfHeight) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"sphere",
                  GizmoKind::Sphere,
                  {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 30}},
                  10,
                  30,
                  0,
                  0},
        ShapeCase{"sphere end below start",
                  GizmoKind::Sphere,
                  {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 4}},
                  10,
                  10,
                  0,
                  0},
        ShapeCase{"sphere negative radii",
                  GizmoKind::Sphere,
                  {{SPHERE_START_RADIUS, -3}, {SPHERE_END_RADIUS, -1}},
                  0,
                  0,
                  0,
                  0},
        // A NaN parameter (from a damaged file or a controller) falls to the clamp's bound,
        // where it made the whole map NaN.
        ShapeCase{"sphere NaN radii",
                  GizmoKind::Sphere,
                  {{SPHERE_START_RADIUS, NAN_PARAM}, {SPHERE_END_RADIUS, NAN_PARAM}},
                  0,
                  0,
                  0,
                  0},
        ShapeCase{"sphere NaN end radius",
                  GizmoKind::Sphere,
                  {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, NAN_PARAM}},
                  10,
                  10,
                  0,
                  0},
        ShapeCase{"box 10 x 6 x 4",
                  GizmoKind::Box,
                  {{BOX_LENGTH, 10}, {BOX_WIDTH, 6}, {BOX_HEIGHT, 4}, {BOX_FALLOFF, 8}},
                  5,
                  8,
                  3,
                  2},
        ShapeCase{"box negative sizes",
                  GizmoKind::Box,
                  {{BOX_LENGTH, -10}, {BOX_WIDTH, -6}, {BOX_HEIGHT, -4}, {BOX_FALLOFF, -8}},
                  0,
                  0,
                  0,
                  0},
        ShapeCase{"box NaN sizes",
                  GizmoKind::Box,
                  {{BOX_LENGTH, NAN_PARAM},
                   {BOX_WIDTH, NAN_PARAM},
                   {BOX_HEIGHT, NAN_PARAM},
                   {BOX_FALLOFF, NAN_PARAM}},
                  0,
                  0,
                  0,
                  0},
        ShapeCase{"cylinder radius 10 height 4",
                  GizmoKind::Cylinder,
                  {{CYL_RADIUS, 10}, {CYL_HEIGHT, 4}, {CYL_FALLOFF, 5}},
                  10,
                  5,
                  0,
                  2},
        ShapeCase{"cylinder negative sizes",
                  GizmoKind::Cylinder,
                  {{CYL_RADIUS, -1}, {CYL_HEIGHT, -4}, {CYL_FALLOFF, -5}},
                  0,
                  0,
                  0,
                  0},
        ShapeCase{"cylinder NaN sizes",
                  GizmoKind::Cylinder,
                  {{CYL_RADIUS, NAN_PARAM}, {CYL_HEIGHT, NAN_PARAM}, {CYL_FALLOFF, NAN_PARAM}},
                  0,
                  0,
                  0,
                  0}));

struct ShellCase {
    const char* what;
    GizmoKind kind;
    Settings settings;
    float bias;
    float shellPeak;
};

std::ostream& operator<<(std::ostream& os, const ShellCase& c) {
    return os << c.what << ", Bias " << c.bias;
}

class ShellPeakTest : public SampleGizmoTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellPeakTest, BiasBecomesARadiusOrADistanceOutsideTheSurface) {
    const ShellCase& c = GetParam();
    Settings settings = c.settings;
    settings.emplace_back(Tail(c.kind, TAIL_BIAS), c.bias);
    EXPECT_FLOAT_EQ(Sample(c.kind, settings).shellPeak, c.shellPeak) << c;
}

const Settings SPHERE_10_30 = {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 30}};
const Settings BOX_FALLOFF_8 = {{BOX_LENGTH, 2}, {BOX_FALLOFF, 8}};
const Settings CYL_FALLOFF_8 = {{CYL_RADIUS, 2}, {CYL_FALLOFF, 8}};

INSTANTIATE_TEST_SUITE_P(
    Biases, ShellPeakTest,
    ::testing::Values(ShellCase{"sphere 10..30", GizmoKind::Sphere, SPHERE_10_30, 0.5f, 20.0f},
                      ShellCase{"sphere 10..30", GizmoKind::Sphere, SPHERE_10_30, 0.0f, 10.0f},
                      ShellCase{"sphere 10..30", GizmoKind::Sphere, SPHERE_10_30, 2.0f, 30.0f},
                      ShellCase{"box falloff 8", GizmoKind::Box, BOX_FALLOFF_8, 0.5f, 4.0f},
                      ShellCase{"box falloff 8", GizmoKind::Box, BOX_FALLOFF_8, -1.0f, 0.0f},
                      ShellCase{"cylinder falloff 8", GizmoKind::Cylinder, CYL_FALLOFF_8, 0.25f,
                                2.0f},
                      ShellCase{"sphere 10..30", GizmoKind::Sphere, SPHERE_10_30, NAN_PARAM, 10.0f},
                      ShellCase{"box falloff 8", GizmoKind::Box, BOX_FALLOFF_8, NAN_PARAM, 0.0f}));

struct ThresholdCase {
    float modeParam, high, low;
    ThresholdMode mode;
    float wantHigh, wantLow, span;
};

std::ostream& operator<<(std::ostream& os, const ThresholdCase& c) {
    return os << (c.modeParam == 0 ? "Clamp" : "Scale") << " High " << c.high << " Low " << c.low;
}

class ThresholdTest : public SampleGizmoTest,
                      public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, OrdersTheBandAndSkipsAFullOne) {
    const ThresholdCase& c = GetParam();
    const GizmoKind kind = GizmoKind::Sphere;
    GizmoSample s = Sample(kind, {{Tail(kind, TAIL_THRESHOLD_MODE), c.modeParam},
                                  {Tail(kind, TAIL_HIGH), c.high},
                                  {Tail(kind, TAIL_LOW), c.low}});
    EXPECT_EQ(s.thresholdMode, c.mode) << c;
    EXPECT_FLOAT_EQ(s.high, c.wantHigh) << c;
    EXPECT_FLOAT_EQ(s.low, c.wantLow) << c;
    EXPECT_FLOAT_EQ(s.span, c.span) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ThresholdTest,
    ::testing::Values(ThresholdCase{0, 1.0f, 0.0f, ThresholdMode::None, 1.0f, 0.0f, 1.0f},
                      ThresholdCase{1, 1.0f, 0.0f, ThresholdMode::None, 1.0f, 0.0f, 1.0f},
                      ThresholdCase{0, 1.0f, 0.01f, ThresholdMode::Clamp, 1.0f, 0.01f, 0.99f},
                      ThresholdCase{1, 1.0f, 0.01f, ThresholdMode::Scale, 1.0f, 0.01f, 0.99f},
                      ThresholdCase{0, 0.2f, 0.6f, ThresholdMode::Clamp, 0.6f, 0.6f, 0.0f},
                      ThresholdCase{0, 3.0f, -2.0f, ThresholdMode::None, 1.0f, 0.0f, 1.0f},
                      ThresholdCase{1, -0.5f, 0.25f, ThresholdMode::Scale, 0.25f, 0.25f, 0.0f},
                      ThresholdCase{0, 2.0f, 1.5f, ThresholdMode::Clamp, 1.0f, 1.0f, 0.0f},
                      // NaN falls to the lower bound; High's is Low.
                      ThresholdCase{0, NAN_PARAM, NAN_PARAM, ThresholdMode::Clamp, 0.0f, 0.0f,
                                    0.0f},
                      ThresholdCase{1, NAN_PARAM, 0.25f, ThresholdMode::Scale, 0.25f, 0.25f, 0.0f},
                      ThresholdCase{0, 0.5f, NAN_PARAM, ThresholdMode::Clamp, 0.5f, 0.0f, 0.5f}));

TEST_F(SampleGizmoTest, LevelsAndSizeAreClampedPhaseAndChoicesCopied) {
    const GizmoKind kind = GizmoKind::Cylinder;
    struct {
        float levels, wantLevels, size, wantSize;
    } cases[] = {{25, 20, -1, 0}, {-3, 0, 4, 4}, {2.5f, 2.5f, 0, 0}, {NAN_PARAM, 0, NAN_PARAM, 0}};
    for (const auto& c : cases) {
        GizmoSample s = Sample(kind, {{Tail(kind, TAIL_LEVELS), c.levels},
                                      {Tail(kind, TAIL_SIZE), c.size},
                                      {Tail(kind, TAIL_PHASE), -3.5f},
                                      {Tail(kind, TAIL_NOISE_TYPE), 2},
                                      {Tail(kind, TAIL_NOISE_SPACE), 1},
                                      {Tail(kind, TAIL_SHELL), 1}});
        EXPECT_FLOAT_EQ(s.levels, c.wantLevels) << "Levels " << c.levels;
        EXPECT_FLOAT_EQ(s.noiseSize, c.wantSize) << "Size " << c.size;
        EXPECT_FLOAT_EQ(s.phase, -3.5f);
        EXPECT_EQ(s.noiseType, NoiseType::Fractal);
        EXPECT_EQ(s.noiseSpace, NoiseSpace::Gizmo);
        EXPECT_EQ(s.shell, 1);
    }
}

TEST_F(SampleGizmoTest, ANaNPhaseIsNoOffset) {
    const GizmoKind kind = GizmoKind::Sphere;
    EXPECT_EQ(Sample(kind, {{Tail(kind, TAIL_PHASE), NAN_PARAM}}).phase, 0.0f);
}

TEST_F(SampleGizmoTest, TheTransformIsInvertedAndOnlyTheObjectNarrowsTheValidity) {
    INode* node = Gizmo(GizmoKind::Sphere, {{SPHERE_START_RADIUS, 1}}, Point3(5, -2, 7));
    AnimateOn();
    node->SetNodeTM(160, TransMatrix(Point3(15, -2, 7)));
    static_cast<GizmoObject*>(node->GetObjectRef())
        ->pblock->SetValue(SPHERE_START_RADIUS, 160, 3.0f);
    AnimateOff();

    Interval valid = FOREVER;
    GizmoSample s = SampleGizmo(node, 80, valid);
    EXPECT_EQ(valid, Interval(80, 80)) << "a gizmo is valid at its own instant only";
    Point3 centre = Point3(10, -2, 7) * s.worldToGizmo;
    EXPECT_NEAR(Length(centre), 0.0f, 1e-5f) << "the node's place at 80 maps to the origin";
    EXPECT_FLOAT_EQ(s.radius, 2.0f) << "parameters are read at the sampling time";

    Interval narrow(0, 40);
    SampleGizmo(node, 20, narrow);
    EXPECT_EQ(narrow, Interval(20, 20));
}

// A sphere whose object claims a validity wider than the instant, so that any narrowing by the
// animated transform or parameters would show.
class SteadySphere : public SphereGizmo {
public:
    Interval ObjectValidity(TimeValue t) override { return Interval(t - 100, t + 100); }
};

TEST_F(SampleGizmoTest, NeitherTheTransformNorTheParametersNarrowTheValidity) {
    INode* node = AddNode(new SteadySphere, Point3(5, -2, 7));
    AnimateOn();
    node->SetNodeTM(160, TransMatrix(Point3(15, -2, 7)));
    auto* gizmo = static_cast<GizmoObject*>(node->GetObjectRef());
    for (int index : {SPHERE_START_RADIUS, SPHERE_END_RADIUS, SPHERE_INTENSITY, SPHERE_BIAS,
                      SPHERE_LEVELS, SPHERE_PHASE, SPHERE_SIZE, SPHERE_HIGH, SPHERE_LOW})
        gizmo->pblock->SetValue(index, 160, 0.5f);
    AnimateOff();

    Interval valid = FOREVER;
    GizmoSample s = SampleGizmo(node, 80, valid);
    EXPECT_EQ(valid, Interval(-20, 180)) << "the object's own validity alone";
    EXPECT_FLOAT_EQ(s.low, 0.25f) << "read between the keys";
}

TEST_F(SampleGizmoTest, TheKindComesFromTheClassId) {
    Interval valid = FOREVER;
    EXPECT_EQ(SampleGizmo(boxNode, 0, valid).kind, GizmoKind::Box);
    EXPECT_EQ(SampleGizmo(cylinderNode, 0, valid).kind, GizmoKind::Cylinder);
    EXPECT_EQ(SampleGizmo(sphereNode, 0, valid).kind, GizmoKind::Sphere);
}

} // namespace
