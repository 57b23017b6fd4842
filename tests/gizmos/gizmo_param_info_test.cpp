// What a gizmo tells a host program through IVelorinParams: every parameter described as the
// layouts have it, and the settings that do nothing or that sampling changes, over all time.
#include "gizmos/gizmo_param_info.h"

#include "gizmos/gizmo_blocks.h"
#include "host/core/param_block.h"
#include "tests/support/gizmo_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

bool operator==(const ParamNote& a, const ParamNote& b) {
    return a.kind == b.kind && a.param == b.param && a.time == b.time && a.value == b.value &&
           a.used == b.used;
}

std::ostream& operator<<(std::ostream& os, const ParamNote& n) {
    return os << "{kind " << n.kind << ", param " << n.param << ", time " << n.time << ", value "
              << n.value << ", used " << n.used << "}";
}

namespace {

constexpr GizmoKind KINDS[] = {GizmoKind::Box, GizmoKind::Cylinder, GizmoKind::Sphere};

std::unique_ptr<GizmoObject> NewGizmo(GizmoKind kind) {
    switch (kind) {
    case GizmoKind::Box:
        return std::make_unique<BoxGizmo>();
    case GizmoKind::Cylinder:
        return std::make_unique<CylinderGizmo>();
    case GizmoKind::Sphere:
        break;
    }
    return std::make_unique<SphereGizmo>();
}

IVelorinParams& ParamsOf(GizmoObject& gizmo) {
    auto* params = static_cast<IVelorinParams*>(gizmo.GetInterface(VELORIN_PARAMS_INTERFACE));
    EXPECT_NE(params, nullptr);
    return *params;
}

using GizmoParamInfoTest = GizmoScene;

TEST_F(GizmoParamInfoTest, DescribesEveryParameterUnderTheNameAScenePassesIt) {
    const std::vector<std::string> switches = {"Shell", "Noise Type", "Threshold", "Noise Space"};
    const std::vector<std::vector<std::string>> words = {
        {}, {"None", "Regular", "Fractal", "Turbulence"}, {"Clamp", "Scale"}, {"World", "Gizmo"}};
    for (GizmoKind kind : KINDS) {
        std::unique_ptr<GizmoObject> gizmo = NewGizmo(kind);
        IVelorinParams& params = ParamsOf(*gizmo);
        ASSERT_EQ(params.NumParamInfos(), GizmoNumParams(kind)) << kind;
        std::size_t ints = 0;
        for (int i = 0; i < params.NumParamInfos(); ++i) {
            ParamInfo info;
            ASSERT_TRUE(params.GetParamInfo(i, info)) << kind << " " << i;
            EXPECT_FALSE(info.meaning.isNull()) << kind << " " << i;
            EXPECT_EQ(info.meaning.str().find('\n'), std::string::npos) << kind << " " << i;
            EXPECT_EQ(info.isSize == TRUE, i < GizmoTailStart(kind)) << kind << " " << i;
            if (gizmo->pblock->GetParameterType(i) == TYPE_FLOAT) {
                EXPECT_EQ(info.key, gizmo->GetParamName(i)) << kind << " " << i;
                EXPECT_EQ(info.kind, PARAM_VALUE_FLOAT) << kind << " " << i;
                continue;
            }
            ASSERT_LT(ints, switches.size()) << kind;
            EXPECT_EQ(info.key.str(), switches[ints]) << kind << " " << i;
            EXPECT_EQ(info.kind, ints == 0 ? PARAM_VALUE_SWITCH : PARAM_VALUE_CHOICE) << i;
            std::vector<std::string> choices;
            for (const TSTR& word : info.choices) choices.push_back(word.str());
            EXPECT_EQ(choices, words[ints]) << kind << " " << i;
            ++ints;
        }
        EXPECT_EQ(ints, switches.size()) << kind;
        ParamInfo untouched;
        untouched.key = "kept";
        EXPECT_FALSE(params.GetParamInfo(params.NumParamInfos(), untouched)) << kind;
        EXPECT_FALSE(params.GetParamInfo(-1, untouched)) << kind;
        EXPECT_EQ(untouched.key, "kept");
    }
}

TEST_F(GizmoParamInfoTest, UseBoundsAreTheSamplingClamps) {
    struct Bound {
        int param;
        float useMin, useMax;
        int useAtLeast;
    };
    const float INF = PARAM_UNBOUNDED;
    for (const Bound& b : {Bound{SPHERE_START_RADIUS, 0, INF, -1},
                           Bound{SPHERE_END_RADIUS, -INF, INF, SPHERE_START_RADIUS},
                           Bound{SPHERE_INTENSITY, -INF, 100, -1}, Bound{SPHERE_BIAS, 0, 1, -1},
                           Bound{SPHERE_LEVELS, 0, 20, -1}, Bound{SPHERE_PHASE, -INF, INF, -1},
                           Bound{SPHERE_SIZE, 0, INF, -1}, Bound{SPHERE_HIGH, -INF, 1, SPHERE_LOW},
                           Bound{SPHERE_LOW, 0, 1, -1}}) {
        ParamInfo info;
        ASSERT_TRUE(DescribeGizmoParam(GizmoKind::Sphere, b.param, info));
        EXPECT_EQ(info.useMin, b.useMin) << info.key;
        EXPECT_EQ(info.useMax, b.useMax) << info.key;
        EXPECT_EQ(info.useAtLeast, b.useAtLeast) << info.key;
    }
    ParamInfo high;
    ASSERT_TRUE(DescribeGizmoParam(GizmoKind::Box, BOX_HIGH, high));
    EXPECT_EQ(high.useAtLeast, BOX_LOW) << "a tail parameter is held to its own shape's index";
}

// A block's settings as (parameter, value) constants and (parameter, keys) animations.
struct SettingsCase {
    const char* what;
    GizmoKind kind;
    std::vector<std::pair<int, float>> constants;
    std::vector<std::pair<int, std::vector<ParamKey>>> animations;
    std::vector<ParamNote> notes;
};

std::ostream& operator<<(std::ostream& os, const SettingsCase& c) {
    return os << c.what;
}

class CheckSettingsTest : public GizmoScene, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(CheckSettingsTest, NotesWhatDoesNothingOrIsChanged) {
    const SettingsCase& c = GetParam();
    std::unique_ptr<GizmoObject> gizmo = NewGizmo(c.kind);
    for (const auto& [param, value] : c.constants) {
        if (gizmo->pblock->GetParameterType(param) == TYPE_INT)
            gizmo->pblock->SetValue(param, 0, static_cast<int>(value));
        else
            gizmo->pblock->SetValue(param, 0, value);
    }
    for (const auto& [param, keys] : c.animations)
        ASSERT_TRUE(gizmo->pblock->SetKeys(param, keys)) << c;
    EXPECT_EQ(ParamsOf(*gizmo).CheckSettings(), c.notes) << c;
}

const ParamNote NO_REACH{};

ParamNote Changed(int param, float value, float used, TimeValue t = 0) {
    return {PARAM_NOTE_CHANGED, param, t, value, used};
}

const std::vector<std::pair<int, float>> BALL = {{SPHERE_START_RADIUS, 10},
                                                 {SPHERE_END_RADIUS, 20}};

std::vector<std::pair<int, float>> Ball(std::vector<std::pair<int, float>> more) {
    more.insert(more.begin(), BALL.begin(), BALL.end());
    return more;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CheckSettingsTest,
    ::testing::Values(
        SettingsCase{"a new sphere", GizmoKind::Sphere, {}, {}, {NO_REACH}},
        SettingsCase{"a new box", GizmoKind::Box, {}, {}, {NO_REACH}},
        SettingsCase{"a new cylinder", GizmoKind::Cylinder, {}, {}, {NO_REACH}},
        SettingsCase{"a sphere of radii 10 and 20", GizmoKind::Sphere, BALL, {}, {}},
        SettingsCase{
            "a flat box", GizmoKind::Box, {{BOX_LENGTH, 10}, {BOX_WIDTH, 10}}, {}, {NO_REACH}},
        SettingsCase{"a flat box with falloff",
                     GizmoKind::Box,
                     {{BOX_LENGTH, 10}, {BOX_WIDTH, 10}, {BOX_FALLOFF, 2}},
                     {},
                     {}},
        SettingsCase{"a disc", GizmoKind::Cylinder, {{CYL_RADIUS, 5}}, {}, {NO_REACH}},
        SettingsCase{"a sphere shell with nowhere to peak",
                     GizmoKind::Sphere,
                     {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 10}, {SPHERE_SHELL, 1}},
                     {},
                     {NO_REACH}},
        SettingsCase{"a sphere growing from nothing",
                     GizmoKind::Sphere,
                     {},
                     {{SPHERE_END_RADIUS, {{0, 0.0f}, {160, 10.0f}}}},
                     {}},
        SettingsCase{"End Radius below Start Radius",
                     GizmoKind::Sphere,
                     {{SPHERE_START_RADIUS, 10}, {SPHERE_END_RADIUS, 5}},
                     {},
                     {Changed(SPHERE_END_RADIUS, 5, 10)}},
        SettingsCase{"Intensity 150",
                     GizmoKind::Sphere,
                     Ball({{SPHERE_INTENSITY, 150}}),
                     {},
                     {Changed(SPHERE_INTENSITY, 150, 100)}},
        SettingsCase{"Intensity keyed past 100",
                     GizmoKind::Sphere,
                     BALL,
                     {{SPHERE_INTENSITY, {{0, 50.0f}, {320, 150.0f}, {480, 200.0f}}}},
                     {Changed(SPHERE_INTENSITY, 150, 100, 320)}},
        SettingsCase{"Levels 25",
                     GizmoKind::Box,
                     {{BOX_LENGTH, 1}, {BOX_WIDTH, 1}, {BOX_HEIGHT, 1}, {BOX_LEVELS, 25}},
                     {},
                     {Changed(BOX_LEVELS, 25, 20)}},
        SettingsCase{"High below Low",
                     GizmoKind::Sphere,
                     Ball({{SPHERE_HIGH, 0.2f}, {SPHERE_LOW, 0.6f}}),
                     {},
                     {Changed(SPHERE_HIGH, 0.2f, 0.6f)}},
        SettingsCase{
            "Bias and Low out of range, and a negative size",
            GizmoKind::Cylinder,
            {{CYL_RADIUS, 5},
             {CYL_HEIGHT, 5},
             {CYL_FALLOFF, -1},
             {CYL_BIAS, 1.5f},
             {CYL_LOW, -0.5f}},
            {},
            {Changed(CYL_FALLOFF, -1, 0), Changed(CYL_BIAS, 1.5f, 1), Changed(CYL_LOW, -0.5f, 0)}},
        SettingsCase{"noise with Size 0",
                     GizmoKind::Sphere,
                     Ball({{SPHERE_NOISE_TYPE, 2}, {SPHERE_SIZE, 0}}),
                     {},
                     {{PARAM_NOTE_NOISE_WITHOUT_SIZE, SPHERE_SIZE, 0, 0, 0}}},
        SettingsCase{
            "noise with a negative Size",
            GizmoKind::Sphere,
            Ball({{SPHERE_NOISE_TYPE, 1}, {SPHERE_SIZE, -2}}),
            {},
            {Changed(SPHERE_SIZE, -2, 0), {PARAM_NOTE_NOISE_WITHOUT_SIZE, SPHERE_SIZE, 0, -2, 0}}},
        SettingsCase{"no noise with Size 0", GizmoKind::Sphere, Ball({{SPHERE_SIZE, 0}}), {}, {}}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

} // namespace
