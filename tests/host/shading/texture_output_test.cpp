#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/shading/texture_output.h"

#include "tests/host/core/test_node.h"

#include <gtest/gtest.h>

namespace {

/// An output stage held by an owner node, as a map holds its own.
class TextureOutputTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        AnimateOff();
        owner = Root("map");
        texout = GetNewDefaultTextureOutput();
        owner->MakeRefByID(FOREVER, 0, texout);
    }
    void TearDown() override {
        AnimateOff();
        ReferenceFixture::TearDown();
    }
    void Set(int param, float v, TimeValue t = 0) {
        ASSERT_TRUE(texout->GetParamBlock()->SetValue(param, t, v)) << "param " << param;
    }
    void Update(TimeValue t = 0) {
        Interval valid = FOREVER;
        texout->Update(t, valid);
    }

    TestNode* owner = nullptr;
    TextureOutput* texout = nullptr;
};

TEST_F(TextureOutputTest, AtItsDefaultsNoFilterChangesAnything) {
    Update();
    for (float v : {-0.5f, 0.0f, 0.25f, 1.0f, 3.0f}) {
        AColor c(v, 1.0f - v, 0.5f, v);
        EXPECT_EQ(texout->Filter(c), c) << c;
        EXPECT_EQ(texout->Filter(v), v) << v;
        Point3 bump(v, -v, 2.0f * v);
        EXPECT_EQ(texout->Filter(bump), bump) << bump;
    }
}

struct FilterCase {
    float amount, level, offset;
    int invert;
};

std::ostream& operator<<(std::ostream& os, const FilterCase& c) {
    return os << "amount " << c.amount << " level " << c.level << " offset " << c.offset
              << " invert " << c.invert;
}

class FilterTest : public TextureOutputTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, AppliesInvertLevelOffsetAndAmount) {
    const FilterCase& c = GetParam();
    Set(TEXOUT_OUTPUT_AMOUNT, c.amount);
    Set(TEXOUT_RGB_LEVEL, c.level);
    Set(TEXOUT_RGB_OFFSET, c.offset);
    ASSERT_TRUE(texout->GetParamBlock()->SetValue(TEXOUT_INVERT, 0, c.invert));
    Update();

    auto channel = [&](float v) {
        float x = c.invert ? 1.0f - v : v;
        return (x * c.level + c.offset) * c.amount;
    };
    AColor got = texout->Filter(AColor(0.2f, 0.5f, 0.9f, 0.8f));
    EXPECT_FLOAT_EQ(got.r, channel(0.2f)) << c;
    EXPECT_FLOAT_EQ(got.g, channel(0.5f)) << c;
    EXPECT_FLOAT_EQ(got.b, channel(0.9f)) << c;
    EXPECT_FLOAT_EQ(got.a, 0.8f * c.amount) << c;
    EXPECT_FLOAT_EQ(texout->Filter(0.3f), channel(0.3f)) << c;
    // The bump is the slope of the mono filter.
    float slope = channel(1.0f) - channel(0.0f);
    Point3 bump = texout->Filter(Point3(1.0f, -2.0f, 0.5f));
    EXPECT_FLOAT_EQ(bump.x, slope) << c;
    EXPECT_FLOAT_EQ(bump.y, -2.0f * slope) << c;
    EXPECT_FLOAT_EQ(bump.z, 0.5f * slope) << c;
}

INSTANTIATE_TEST_SUITE_P(Settings, FilterTest,
                         ::testing::Values(FilterCase{0.5f, 1.0f, 0.0f, 0},
                                           FilterCase{1.0f, 2.0f, 0.0f, 0},
                                           FilterCase{1.0f, 1.0f, 0.25f, 0},
                                           FilterCase{1.0f, 1.0f, 0.0f, 1},
                                           FilterCase{0.5f, 2.0f, -0.1f, 1}));

TEST_F(TextureOutputTest, FiltersUseWhatTheLastUpdateReadAndAnEditMakesTheNextUpdateReread) {
    Update();
    texout->SetOutputLevel(0, 0.5f);
    EXPECT_EQ(texout->Filter(1.0f), 1.0f) << "nothing is read before the next update";
    EXPECT_EQ(owner->Count(REFMSG_CHANGE), 1) << "the edit reaches the stage's owner";
    Update();
    EXPECT_EQ(texout->Filter(1.0f), 0.5f);
}

TEST_F(TextureOutputTest, ValidityFollowsTheBlocksAnimation) {
    EXPECT_EQ(texout->Validity(100), FOREVER);
    AnimateOn();
    Set(TEXOUT_OUTPUT_AMOUNT, 0.0f, 0);
    Set(TEXOUT_OUTPUT_AMOUNT, 1.0f, 160);
    AnimateOff();
    EXPECT_EQ(texout->Validity(80), Interval(80, 80));
    EXPECT_FLOAT_EQ(texout->Filter(1.0f), 0.5f);
    Interval valid = FOREVER;
    texout->Update(320, valid);
    EXPECT_EQ(valid, Interval(160, TIME_PosInfinity));
    EXPECT_FLOAT_EQ(texout->Filter(1.0f), 1.0f);
}

TEST_F(TextureOutputTest, ResetBringsBackTheDefaults) {
    Set(TEXOUT_RGB_LEVEL, 3.0f);
    Update();
    texout->Reset();
    Update();
    EXPECT_EQ(texout->Filter(0.5f), 0.5f);
    float level = 0.0f;
    Interval valid = FOREVER;
    ASSERT_TRUE(texout->GetParamBlock()->GetValue(TEXOUT_RGB_LEVEL, 0, level, valid));
    EXPECT_EQ(level, 1.0f);
}

TEST_F(TextureOutputTest, ACloneHasItsOwnBlock) {
    Set(TEXOUT_OUTPUT_AMOUNT, 0.25f);
    RemapDir remap;
    auto* copy = static_cast<TextureOutput*>(remap.CloneRef(texout));
    ASSERT_NE(copy, nullptr);
    owner->MakeRefByID(FOREVER, 1, copy);
    ASSERT_NE(copy->GetParamBlock(), texout->GetParamBlock());

    copy->SetOutputLevel(0, 2.0f);
    Update();
    Interval valid = FOREVER;
    copy->Update(0, valid);
    EXPECT_FLOAT_EQ(texout->Filter(1.0f), 0.25f);
    EXPECT_FLOAT_EQ(copy->Filter(1.0f), 2.0f);
}

TEST_F(TextureOutputTest, TheBlockIsItsOnlyReferenceAndSubAnimAndNamesItsParameters) {
    EXPECT_EQ(texout->NumRefs(), 1);
    EXPECT_EQ(texout->GetReference(0), texout->GetParamBlock());
    EXPECT_EQ(texout->NumSubs(), 1);
    EXPECT_EQ(texout->SubAnim(0), texout->GetParamBlock());
    EXPECT_EQ(texout->SubAnimName(0), "Parameters");
    EXPECT_EQ(texout->GetParamBlock()->GetParamName(TEXOUT_OUTPUT_AMOUNT), "Output Amount");
    EXPECT_EQ(texout->GetParamBlock()->GetParamName(TEXOUT_INVERT), "Invert");
}

TEST_F(TextureOutputTest, TheClassRegistryMakesOutputStagesForTheSceneReader) {
    ClassDesc* desc = GetClassDirectory().FindClass(TEXOUTPUT_CLASS_ID, STD_TEXOUTPUT_CLASS_ID);
    ASSERT_EQ(desc, GetTextureOutputDesc());
    auto* made = static_cast<ReferenceTarget*>(
        GetClassDirectory().CreateInstance(TEXOUTPUT_CLASS_ID, STD_TEXOUTPUT_CLASS_ID, TRUE));
    auto* stage = dynamic_cast<TextureOutput*>(made);
    ASSERT_NE(stage, nullptr);
    owner->MakeRefByID(FOREVER, 1, stage);
    EXPECT_EQ(stage->ClassID(), STD_TEXOUTPUT_CLASS_ID);
    EXPECT_NE(stage->GetParamBlock(), nullptr);
}

} // namespace
