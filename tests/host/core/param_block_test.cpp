#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/param_block.h"
#include "host/core/param_dimension.h"

#include "tests/host/core/test_node.h"

#include <gtest/gtest.h>

namespace {

enum { P_FLOAT, P_INT, P_COLOR, P_POINT, P_FIXED, P_OTHER_FLOAT };

const ParamBlockDescID LAYOUT[] = {
    {TYPE_FLOAT, nullptr, TRUE, 0},  {TYPE_INT, nullptr, TRUE, 1},
    {TYPE_RGBA, nullptr, TRUE, 2},   {TYPE_POINT3, nullptr, TRUE, 3},
    {TYPE_FLOAT, nullptr, FALSE, 4}, {TYPE_FLOAT, nullptr, TRUE, 5},
};
constexpr int LAYOUT_COUNT = 6;

class ParamBlockTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        AnimateOff();
        owner = Root("owner");
        pb = CreateParameterBlock(LAYOUT, LAYOUT_COUNT, 3);
        ASSERT_NE(pb, nullptr);
        owner->MakeRefByID(FOREVER, 0, pb);
    }
    void TearDown() override {
        AnimateOff();
        ReferenceFixture::TearDown();
    }
    float FloatAt(int i, TimeValue t, Interval* validOut = nullptr) {
        float v = -999.0f;
        Interval valid = FOREVER;
        EXPECT_TRUE(pb->GetValue(i, t, v, valid)) << "index " << i;
        if (validOut) *validOut = valid;
        return v;
    }
    void Keys(int i, std::vector<ParamKey> keys) { ASSERT_TRUE(pb->SetKeys(i, std::move(keys))); }

    TestNode* owner = nullptr;
    IParamBlock* pb = nullptr;
};

TEST_F(ParamBlockTest, ANewBlockHasItsLayoutAndZeroConstantsValidForever) {
    EXPECT_EQ(pb->NumParams(), LAYOUT_COUNT);
    EXPECT_EQ(pb->Version(), 3u);
    EXPECT_EQ(pb->GetParameterType(P_COLOR), TYPE_RGBA);
    EXPECT_EQ(pb->GetParameterType(LAYOUT_COUNT), TYPE_INVALID);
    EXPECT_EQ(pb->GetParameterType(-1), TYPE_INVALID);
    EXPECT_EQ(pb->SuperClassID(), PARAMETER_BLOCK_CLASS_ID);
    Interval valid;
    EXPECT_EQ(FloatAt(P_FLOAT, 1234, &valid), 0.0f);
    EXPECT_EQ(valid, FOREVER);
    EXPECT_EQ(CreateParameterBlock(nullptr, 2, 0), nullptr);
    const ParamBlockDescID badType[] = {{static_cast<ParamType>(7), nullptr, TRUE, 0}};
    EXPECT_EQ(CreateParameterBlock(badType, 1, 0), nullptr);
}

struct KeyedCase {
    TimeValue t;
    Interval before;
    float value;
    Interval valid;
};

std::ostream& operator<<(std::ostream& os, const KeyedCase& c) {
    return os << "t " << c.t << " from " << c.before;
}

class KeyedValueTest : public ParamBlockTest, public ::testing::WithParamInterface<KeyedCase> {};

TEST_P(KeyedValueTest, InterpolatesLinearlyAndNarrowsValidity) {
    const KeyedCase& c = GetParam();
    Keys(P_FLOAT, {{100, 1.0f}, {200, 3.0f}, {400, -1.0f}});
    float v = -999.0f;
    Interval valid = c.before;
    ASSERT_TRUE(pb->GetValue(P_FLOAT, c.t, v, valid));
    EXPECT_FLOAT_EQ(v, c.value) << c;
    EXPECT_EQ(valid, c.valid) << c;
}

constexpr TimeValue NEG = TIME_NegInfinity, POS = TIME_PosInfinity;

INSTANTIATE_TEST_SUITE_P(
    Times, KeyedValueTest,
    ::testing::Values(KeyedCase{0, FOREVER, 1.0f, {NEG, 100}},     // before the first key
                      KeyedCase{100, FOREVER, 1.0f, {NEG, 100}},   // at the first key
                      KeyedCase{150, FOREVER, 2.0f, {150, 150}},   // between keys
                      KeyedCase{200, FOREVER, 3.0f, {200, 200}},   // at an inner key
                      KeyedCase{350, FOREVER, 0.0f, {350, 350}},   // 3 + (-4) * 0.75
                      KeyedCase{400, FOREVER, -1.0f, {400, POS}},  // at the last key
                      KeyedCase{9000, FOREVER, -1.0f, {400, POS}}, // after the last key
                      KeyedCase{50, {0, 60}, 1.0f, {0, 60}},       // narrows, never widens
                      KeyedCase{500, {0, 1000}, -1.0f, {400, 1000}},
                      KeyedCase{150, {0, 100}, 2.0f, NEVER}));

TEST_F(ParamBlockTest, ColoursAndPointsInterpolateComponentWise) {
    ASSERT_TRUE(pb->SetKeys(P_COLOR, {{0, Color(0, 1, 0.5f)}, {160, Color(1, 0, 0.5f)}}));
    ASSERT_TRUE(pb->SetKeys(P_POINT, {{0, Point3(0, 10, -2)}, {160, Point3(4, 0, 2)}}));
    Color c;
    Point3 p;
    Interval valid = FOREVER;
    ASSERT_TRUE(pb->GetValue(P_COLOR, 40, c, valid));
    ASSERT_TRUE(pb->GetValue(P_POINT, 40, p, valid));
    EXPECT_EQ(c, Color(0.25f, 0.75f, 0.5f));
    EXPECT_EQ(p, Point3(1, 7.5f, -1));
    EXPECT_EQ(valid, Interval(40, 40));
}

TEST_F(ParamBlockTest, WithAnimateOffASetChangesTheConstant) {
    owner->log.clear();
    EXPECT_TRUE(pb->SetValue(P_FLOAT, 500, 2.5f));
    Interval valid;
    EXPECT_EQ(FloatAt(P_FLOAT, -100, &valid), 2.5f);
    EXPECT_EQ(valid, FOREVER);
    EXPECT_FALSE(pb->GetTrack(P_FLOAT)->IsAnimated());
    EXPECT_EQ(owner->Count(REFMSG_CHANGE), 1) << "the owner hears of the change";
}

TEST_F(ParamBlockTest, WithAnimateOnTheFirstKeyKeepsTheOldValueAtZero) {
    pb->SetValue(P_FLOAT, 0, 2.0f);
    AnimateOn();
    pb->SetValue(P_FLOAT, 160, 6.0f);
    AnimateOff();
    std::vector<ParamKey> expected{{0, 2.0f}, {160, 6.0f}};
    EXPECT_EQ(pb->GetTrack(P_FLOAT)->Keys(), expected);
    EXPECT_EQ(FloatAt(P_FLOAT, 80), 4.0f);

    // A keyed parameter takes keys even with animate mode off: replaced at a key's time,
    // added elsewhere.
    pb->SetValue(P_FLOAT, 160, 10.0f);
    pb->SetValue(P_FLOAT, 320, 0.0f);
    expected = {{0, 2.0f}, {160, 10.0f}, {320, 0.0f}};
    EXPECT_EQ(pb->GetTrack(P_FLOAT)->Keys(), expected);
    EXPECT_EQ(pb->GetTrack(P_FLOAT)->Constant(), ParamValue(2.0f));
}

TEST_F(ParamBlockTest, AFirstKeyAtTimeZeroIsTheOnlyKeyAndHoldsEverywhere) {
    AnimateOn();
    pb->SetValue(P_FLOAT, 0, 3.0f);
    AnimateOff();
    ASSERT_EQ(pb->GetTrack(P_FLOAT)->Keys().size(), 1u);
    Interval valid;
    EXPECT_EQ(FloatAt(P_FLOAT, 777, &valid), 3.0f);
    EXPECT_EQ(valid, FOREVER);
}

TEST_F(ParamBlockTest, IntegersAndNonAnimatableFloatsNeverTakeKeys) {
    AnimateOn();
    EXPECT_TRUE(pb->SetValue(P_INT, 160, 7));
    EXPECT_TRUE(pb->SetValue(P_FIXED, 160, 7.0f));
    AnimateOff();
    int i = 0;
    Interval valid = FOREVER;
    EXPECT_TRUE(pb->GetValue(P_INT, 0, i, valid));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(valid, FOREVER);
    EXPECT_FALSE(pb->GetTrack(P_INT)->IsAnimated());
    EXPECT_FALSE(pb->GetTrack(P_FIXED)->IsAnimated());
    EXPECT_FALSE(pb->SetKeys(P_INT, {{0, 1}}));
}

TEST_F(ParamBlockTest, WrongTypesAndIndicesAreRefusedAndLeaveEverythingAlone) {
    pb->SetValue(P_FLOAT, 0, 1.5f);
    owner->log.clear();
    EXPECT_FALSE(pb->SetValue(P_FLOAT, 0, 3));
    EXPECT_FALSE(pb->SetValue(P_INT, 0, 3.0f));
    EXPECT_FALSE(pb->SetValue(LAYOUT_COUNT, 0, 3.0f));
    EXPECT_FALSE(pb->SetValue(-1, 0, 3.0f));
    EXPECT_TRUE(owner->log.empty()) << "a refused set is no change";

    int i = 42;
    Color c(0.1f, 0.2f, 0.3f);
    Interval valid(5, 10);
    EXPECT_FALSE(pb->GetValue(P_FLOAT, 0, i, valid));
    EXPECT_FALSE(pb->GetValue(P_INT, 0, c, valid));
    EXPECT_FALSE(pb->GetValue(99, 0, i, valid));
    EXPECT_EQ(i, 42);
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(valid, Interval(5, 10));
    EXPECT_EQ(FloatAt(P_FLOAT, 0), 1.5f);
}

TEST_F(ParamBlockTest, SwapControllersExchangesConstantsAndKeysAndCanBeUndone) {
    pb->SetValue(P_FLOAT, 0, 1.0f);
    Keys(P_OTHER_FLOAT, {{0, 5.0f}, {100, 6.0f}});
    ParamTrack a = *pb->GetTrack(P_FLOAT);
    ParamTrack b = *pb->GetTrack(P_OTHER_FLOAT);

    theHold.Begin();
    EXPECT_TRUE(pb->SwapControllers(P_FLOAT, P_OTHER_FLOAT));
    theHold.Accept("Swap");
    EXPECT_EQ(*pb->GetTrack(P_FLOAT), b);
    EXPECT_EQ(*pb->GetTrack(P_OTHER_FLOAT), a);
    EXPECT_EQ(FloatAt(P_FLOAT, 50), 5.5f);

    theHold.Undo();
    EXPECT_EQ(*pb->GetTrack(P_FLOAT), a);
    EXPECT_EQ(*pb->GetTrack(P_OTHER_FLOAT), b);
    theHold.Redo();
    EXPECT_EQ(*pb->GetTrack(P_FLOAT), b);

    EXPECT_FALSE(pb->SwapControllers(P_FLOAT, P_INT)) << "different types";
    EXPECT_FALSE(pb->SwapControllers(P_FLOAT, LAYOUT_COUNT));
}

TEST_F(ParamBlockTest, UndoOfAnAnimatedSetRemovesTheKeysItMade) {
    pb->SetValue(P_FLOAT, 0, 2.0f);
    theHold.Begin();
    AnimateOn();
    pb->SetValue(P_FLOAT, 160, 6.0f);
    AnimateOff();
    theHold.Accept("Animate");
    theHold.Undo();
    EXPECT_FALSE(pb->GetTrack(P_FLOAT)->IsAnimated());
    EXPECT_EQ(FloatAt(P_FLOAT, 160), 2.0f);
}

TEST_F(ParamBlockTest, NameAndDimensionQueriesAreAnsweredByTheOwner) {
    TestNode* bystander = Root("bystander");
    bystander->MakeRefByID(FOREVER, 0, pb);
    owner->onMessage = [](RefTargetHandle, PartID& part, RefMessage message) {
        if (message == REFMSG_GET_PARAM_NAME) {
            GetParamNameQuery& q = ParamNameQueryOf(part);
            q.name.printf("Param %d", q.index);
            return REF_STOP;
        }
        if (message == REFMSG_GET_PARAM_DIM) {
            GetParamDimQuery& q = ParamDimQueryOf(part);
            if (q.index == P_FLOAT) q.dim = stdWorldDim;
            return REF_STOP;
        }
        return REF_SUCCEED;
    };
    EXPECT_EQ(pb->GetParamName(4), "Param 4");
    EXPECT_EQ(pb->GetParamDim(P_FLOAT), stdWorldDim);
    EXPECT_EQ(pb->GetParamDim(P_INT), defaultDim) << "what the owner left alone";
    EXPECT_EQ(bystander->Count(REFMSG_GET_PARAM_NAME), 0) << "the owner's REF_STOP ended it";
}

TEST_F(ParamBlockTest, AQueryPassesMakersThatDoNotAnswerAndGoesNoFurther) {
    TestNode* holder = Root("holder");
    TestNode* namer = Node("namer");
    holder->MakeRefByID(FOREVER, 0, namer);
    namer->MakeRefByID(FOREVER, 0, pb);
    holder->onMessage = [](RefTargetHandle, PartID& part, RefMessage message) {
        if (message == REFMSG_GET_PARAM_NAME) ParamNameQueryOf(part).name = "wrong";
        return REF_STOP;
    };
    EXPECT_EQ(pb->GetParamName(0), "") << "the query is for the block's own makers";
    EXPECT_EQ(owner->Count(REFMSG_GET_PARAM_NAME), 1);
    EXPECT_EQ(namer->Count(REFMSG_GET_PARAM_NAME), 1);
    EXPECT_EQ(holder->Count(REFMSG_GET_PARAM_NAME), 0);
}

TEST_F(ParamBlockTest, TheFileAccessorsRebuildABlockExactly) {
    pb->SetValue(P_INT, 0, -3);
    pb->SetValue(P_FIXED, 0, 0.25f);
    Keys(P_FLOAT, {{-160, 1.0f}, {0, 2.0f}, {480, 0.5f}});
    Keys(P_COLOR, {{10, Color(1, 0, 0)}});

    // What the scene writer stores and the reader gives back.
    std::vector<ParamBlockDescID> desc;
    for (int i = 0; i < pb->NumParams(); ++i) desc.push_back(*pb->GetDesc(i));
    auto* loaded = static_cast<IParamBlock*>(static_cast<ReferenceTarget*>(
        GetClassDirectory().CreateInstance(PARAMETER_BLOCK_CLASS_ID, PARAMBLOCK_CLASS_ID, TRUE)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->NumParams(), 0);
    ASSERT_TRUE(loaded->SetLayout(desc.data(), static_cast<int>(desc.size()), pb->Version()));
    for (int i = 0; i < pb->NumParams(); ++i) {
        EXPECT_TRUE(loaded->SetConstant(i, pb->GetTrack(i)->Constant()));
        EXPECT_TRUE(loaded->SetKeys(i, pb->GetTrack(i)->Keys()));
    }
    owner->MakeRefByID(FOREVER, 1, loaded);

    EXPECT_EQ(loaded->Version(), 3u);
    for (int i = 0; i < pb->NumParams(); ++i) {
        EXPECT_EQ(*loaded->GetTrack(i), *pb->GetTrack(i)) << "parameter " << i;
        EXPECT_EQ(loaded->GetDesc(i)->id, LAYOUT[i].id);
    }
    EXPECT_EQ(loaded->GetDesc(LAYOUT_COUNT), nullptr);
    EXPECT_EQ(loaded->GetTrack(-1), nullptr);
}

struct BadKeysCase {
    const char* name;
    int index;
    std::vector<ParamKey> keys;
};

TEST_F(ParamBlockTest, KeysThatBreakTheTrackAreRefusedWhole) {
    Keys(P_FLOAT, {{0, 1.0f}, {10, 2.0f}});
    const BadKeysCase cases[] = {
        {"out of order", P_FLOAT, {{10, 1.0f}, {0, 2.0f}}},
        {"same time twice", P_FLOAT, {{0, 1.0f}, {0, 2.0f}}},
        {"another type", P_FLOAT, {{0, 1.0f}, {10, Color()}}},
        {"not animatable", P_FIXED, {{0, 1.0f}}},
        {"past the end", LAYOUT_COUNT, {{0, 1.0f}}},
    };
    for (const BadKeysCase& c : cases) EXPECT_FALSE(pb->SetKeys(c.index, c.keys)) << c.name;
    std::vector<ParamKey> kept{{0, 1.0f}, {10, 2.0f}};
    EXPECT_EQ(pb->GetTrack(P_FLOAT)->Keys(), kept);
    EXPECT_FALSE(pb->SetConstant(P_FLOAT, 1));
    EXPECT_FALSE(pb->SetLayout(LAYOUT, -1, 0));
    EXPECT_EQ(pb->NumParams(), LAYOUT_COUNT);
}

TEST_F(ParamBlockTest, ACloneHasItsOwnValues) {
    Keys(P_FLOAT, {{0, 1.0f}, {10, 2.0f}});
    auto* copy = static_cast<IParamBlock*>(CloneRefHierarchy(pb));
    ASSERT_NE(copy, nullptr);
    owner->MakeRefByID(FOREVER, 1, copy);
    EXPECT_EQ(*copy->GetTrack(P_FLOAT), *pb->GetTrack(P_FLOAT));
    copy->SetValue(P_INT, 0, 5);
    int i = -1;
    Interval valid = FOREVER;
    pb->GetValue(P_INT, 0, i, valid);
    EXPECT_EQ(i, 0);
}

TEST(ParamDimension, ConvertsBetweenStoredAndShownValues) {
    EXPECT_EQ(defaultDim->DimensionType(), DIM_CUSTOM);
    EXPECT_EQ(stdWorldDim->DimensionType(), DIM_WORLD);
    EXPECT_EQ(stdColor255Dim->DimensionType(), DIM_COLOR255);
    EXPECT_EQ(stdWorldDim->Convert(12.5f), 12.5f);
    EXPECT_EQ(stdColor255Dim->Convert(0.5f), 127.5f);
    EXPECT_EQ(stdColor255Dim->UnConvert(51.0f), 0.2f);
}

TEST(AnimateMode, SuspendTurnsItOffForAScopeAndRestoresIt) {
    AnimateOn();
    {
        AnimateSuspend suspend;
        EXPECT_FALSE(Animating());
    }
    EXPECT_TRUE(Animating());
    AnimateOff();
    { AnimateSuspend suspend; }
    EXPECT_FALSE(Animating());
}

} // namespace
