#include "gizmos/gizmo_blocks.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/param_dimension.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

const char* KindName(GizmoKind kind) {
    switch (kind) {
    case GizmoKind::Box:
        return "box";
    case GizmoKind::Cylinder:
        return "cylinder";
    case GizmoKind::Sphere:
        return "sphere";
    }
    return "?";
}

constexpr GizmoKind KINDS[] = {GizmoKind::Box, GizmoKind::Cylinder, GizmoKind::Sphere};

// The layouts as the gizmos' users know them, written out row by row.
struct Row {
    GizmoKind kind;
    int index;
    ParamType type;
    float defaultValue;
    float uiMax;
    GizmoControl control;
    int nameId;
    bool world;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << KindName(r.kind) << " parameter " << r.index;
}

constexpr float BIG = 1e10f;
constexpr auto F = TYPE_FLOAT;
constexpr auto I = TYPE_INT;
constexpr auto WS = GIZMO_WORLD_SPINNER;
constexpr auto FS = GIZMO_FLOAT_SPINNER;
constexpr auto CB = GIZMO_CHECK_BOX;
constexpr auto RB = GIZMO_RADIO;

std::vector<Row> AllRows() {
    const GizmoKind B = GizmoKind::Box, C = GizmoKind::Cylinder, S = GizmoKind::Sphere;
    return {
        {B, 0, F, 0, BIG, WS, 17, true},    {B, 1, F, 0, BIG, WS, 18, true},
        {B, 2, F, 0, BIG, WS, 19, true},    {B, 3, F, 0, BIG, FS, 20, true},
        {B, 4, F, 100, 100, FS, 21, false}, {B, 5, I, 0, 1, CB, 36, false},
        {B, 6, F, 0.5f, 1, FS, 45, false},  {B, 7, I, 0, 3, RB, 36, false},
        {B, 8, F, 3, 15, FS, 22, false},    {B, 9, F, 0, BIG, FS, 23, false},
        {B, 10, F, 5, BIG, FS, 24, true},   {B, 11, I, 0, 1, RB, 36, false},
        {B, 12, F, 1, 1, FS, 25, false},    {B, 13, F, 0, 1, FS, 26, false},
        {B, 14, I, 0, 1, RB, 36, false},

        {C, 0, F, 0, BIG, WS, 27, true},    {C, 1, F, 0, BIG, WS, 28, true},
        {C, 2, F, 0, BIG, WS, 29, true},    {C, 3, F, 100, 100, FS, 30, false},
        {C, 4, I, 0, 1, CB, 37, false},     {C, 5, F, 0.5f, 1, FS, 46, false},
        {C, 6, I, 0, 3, RB, 37, false},     {C, 7, F, 3, 15, FS, 31, false},
        {C, 8, F, 0, BIG, FS, 32, false},   {C, 9, F, 5, BIG, FS, 33, true},
        {C, 10, I, 0, 1, RB, 37, false},    {C, 11, F, 1, 1, FS, 34, false},
        {C, 12, F, 0, 1, FS, 35, false},    {C, 13, I, 0, 1, RB, 37, false},

        {S, 0, F, 0, BIG, WS, 2, true},     {S, 1, F, 0, BIG, WS, 3, true},
        {S, 2, F, 100, 100, FS, 10, false}, {S, 3, I, 0, 1, CB, 4, false},
        {S, 4, F, 0.5f, 1, FS, 11, false},  {S, 5, I, 0, 3, RB, 4, false},
        {S, 6, F, 3, 15, FS, 12, false},    {S, 7, F, 0, BIG, FS, 13, false},
        {S, 8, F, 5, BIG, FS, 14, true},    {S, 9, I, 0, 1, RB, 4, false},
        {S, 10, F, 1, 1, FS, 15, false},    {S, 11, F, 0, 1, FS, 16, false},
        {S, 12, I, 0, 1, RB, 4, false},
    };
}

TEST(GizmoBlocks, TablesMatchTheThreeLayoutsRowByRow) {
    EXPECT_EQ(GizmoNumParams(GizmoKind::Box), 15);
    EXPECT_EQ(GizmoNumParams(GizmoKind::Cylinder), 14);
    EXPECT_EQ(GizmoNumParams(GizmoKind::Sphere), 13);
    for (const Row& r : AllRows()) {
        const GizmoParamInfo* info = GetGizmoParamInfo(r.kind, r.index);
        ASSERT_NE(info, nullptr) << r;
        EXPECT_EQ(info->type, r.type) << r;
        EXPECT_EQ(info->animatable, r.type == TYPE_FLOAT ? TRUE : FALSE) << r;
        EXPECT_EQ(info->defaultValue, r.defaultValue) << r;
        EXPECT_EQ(info->uiMin, 0.0f) << r;
        EXPECT_EQ(info->uiMax, r.uiMax) << r;
        EXPECT_EQ(info->control, r.control) << r;
        EXPECT_EQ(GizmoParamNameId(r.kind, r.index), r.nameId) << r;
        EXPECT_EQ(GizmoParamDim(r.kind, r.index), r.world ? stdWorldDim : defaultDim) << r;
        const ParamBlockDescID& desc = GizmoBlockDesc(r.kind)[r.index];
        EXPECT_EQ(desc.type, r.type) << r;
        EXPECT_EQ(desc.animatable, info->animatable) << r;
        EXPECT_EQ(desc.id, static_cast<DWORD>(r.index)) << r;
        EXPECT_EQ(desc.user, nullptr) << r;
    }
}

TEST(GizmoBlocks, IndexConstantsFollowTheSharedTail) {
    EXPECT_EQ(BOX_FALLOFF, 3);
    EXPECT_EQ(BOX_INTENSITY, 4);
    EXPECT_EQ(BOX_THRESHOLD_MODE, 11);
    EXPECT_EQ(BOX_NOISE_SPACE, 14);
    EXPECT_EQ(CYL_FALLOFF, 2);
    EXPECT_EQ(CYL_THRESHOLD_MODE, 10);
    EXPECT_EQ(CYL_NOISE_SPACE, 13);
    EXPECT_EQ(SPHERE_END_RADIUS, 1);
    EXPECT_EQ(SPHERE_THRESHOLD_MODE, 9);
    EXPECT_EQ(SPHERE_NOISE_SPACE, 12);
    EXPECT_EQ(GizmoTailStart(GizmoKind::Box), BOX_INTENSITY);
    EXPECT_EQ(GizmoTailStart(GizmoKind::Cylinder), CYL_INTENSITY);
    EXPECT_EQ(GizmoTailStart(GizmoKind::Sphere), SPHERE_INTENSITY);
}

TEST(GizmoBlocks, OnlyTheConstantIntegerParametersCarryTheGenericName) {
    const int generic[] = {36, 37, 4};
    for (int k = 0; k < 3; ++k) {
        GizmoKind kind = KINDS[k];
        for (int i = 0; i < GizmoNumParams(kind); ++i) {
            const GizmoParamInfo* info = GetGizmoParamInfo(kind, i);
            bool constantInt = info->type == TYPE_INT && !info->animatable;
            EXPECT_EQ(GizmoParamNameId(kind, i) == generic[k], constantInt)
                << KindName(kind) << " parameter " << i;
        }
        for (int past : {GizmoNumParams(kind), GizmoNumParams(kind) + 7, -1}) {
            EXPECT_EQ(GizmoParamNameId(kind, past), generic[k]) << KindName(kind) << " " << past;
            EXPECT_EQ(GizmoParamDim(kind, past), defaultDim) << KindName(kind) << " " << past;
            EXPECT_EQ(GetGizmoParamInfo(kind, past), nullptr);
        }
    }
}

class GizmoBlockDefaults : public ::testing::TestWithParam<GizmoKind> {
protected:
    void SetUp() override { theHold.ResetForTests(); }
    void TearDown() override {
        AnimateOff();
        theHold.ResetForTests();
    }
};

TEST_P(GizmoBlockDefaults, ANewBlockHoldsItsDefaultsAtEveryTimeAsConstants) {
    GizmoKind kind = GetParam();
    AnimateOn(); // a gizmo made while animating still starts from constants
    IParamBlock* pb = CreateGizmoBlock(kind);
    AnimateOff();
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->NumParams(), GizmoNumParams(kind));
    EXPECT_EQ(pb->Version(), 0u);
    for (const Row& r : AllRows()) {
        if (r.kind != kind) continue;
        EXPECT_EQ(pb->GetParameterType(r.index), r.type) << r;
        EXPECT_FALSE(pb->GetTrack(r.index)->IsAnimated()) << r;
        for (TimeValue t : {0, -4800, 160, 1000000}) {
            Interval valid = FOREVER;
            float v = -1.0f;
            if (r.type == TYPE_INT) {
                int n = -1;
                ASSERT_TRUE(pb->GetValue(r.index, t, n, valid)) << r;
                v = static_cast<float>(n);
            } else {
                ASSERT_TRUE(pb->GetValue(r.index, t, v, valid)) << r;
            }
            EXPECT_EQ(v, r.defaultValue) << r << " at " << t;
            EXPECT_EQ(valid, FOREVER) << r << " at " << t;
        }
    }
    pb->DeleteMe();
}

INSTANTIATE_TEST_SUITE_P(Kinds, GizmoBlockDefaults, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
