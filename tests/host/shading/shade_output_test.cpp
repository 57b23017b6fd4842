#include "host/shading/plain_shade_context.h"
#include "host/shading/shade_output.h"

#include <gtest/gtest.h>

namespace {

ShadeOutput Output(Color c, Color t, float ior, int gbufId, ULONG flags) {
    ShadeOutput out;
    out.c = c;
    out.t = t;
    out.ior = ior;
    out.gbufId = gbufId;
    out.flags = flags;
    return out;
}

ShadeOutput Dirty() {
    return Output(Color(0.2f, 0.4f, 0.6f), Color(0.5f, 0.5f, 0.5f), 1.5f, 7, 0x4);
}

TEST(ShadeOutput, ResetGivesBlackOpaqueIorOneNoIdNoFlags) {
    ShadeOutput out = Dirty();
    out.Reset();
    EXPECT_EQ(out.c, Color(0, 0, 0));
    EXPECT_EQ(out.t, Color(0, 0, 0));
    EXPECT_EQ(out.ior, 1.0f);
    EXPECT_EQ(out.gbufId, 0);
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(out, ShadeOutput());
}

TEST(ShadeOutput, TheContextResetsItsOutputAndTakesAGBufferId) {
    PlainShadeContext sc;
    sc.out = Dirty();
    sc.ResetOutput();
    EXPECT_EQ(sc.out, ShadeOutput());
    sc.SetGBufferID(12);
    EXPECT_EQ(sc.out.gbufId, 12);
}

struct MixCase {
    float f;
    int gbufId; // expected: the larger contributor's
};

std::ostream& operator<<(std::ostream& os, const MixCase& c) {
    return os << "f " << c.f;
}

class MixInTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixInTest, BlendsColourTransparencyAndIorByFAndKeepsTheLargerContributorsId) {
    const float f = GetParam().f;
    ShadeOutput mine = Output(Color(1.0f, 0.5f, 0.0f), Color(0.0f, 0.0f, 1.0f), 2.0f, 1, 0x1);
    const ShadeOutput other =
        Output(Color(0.0f, 0.5f, 1.0f), Color(1.0f, 0.0f, 0.0f), 1.0f, 2, 0x10);

    mine.MixIn(other, f);

    const float g = 1.0f - f;
    EXPECT_FLOAT_EQ(mine.c.r, f * 1.0f + g * 0.0f) << GetParam();
    EXPECT_FLOAT_EQ(mine.c.g, 0.5f) << GetParam();
    EXPECT_FLOAT_EQ(mine.c.b, f * 0.0f + g * 1.0f) << GetParam();
    EXPECT_FLOAT_EQ(mine.t.r, g) << GetParam();
    EXPECT_FLOAT_EQ(mine.t.b, f) << GetParam();
    EXPECT_FLOAT_EQ(mine.ior, f * 2.0f + g * 1.0f) << GetParam();
    EXPECT_EQ(mine.gbufId, GetParam().gbufId) << GetParam();
    EXPECT_EQ(mine.flags, 0x11u) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Weights, MixInTest,
                         ::testing::Values(MixCase{0.0f, 2}, MixCase{0.25f, 2}, MixCase{0.5f, 1},
                                           MixCase{0.75f, 1}, MixCase{1.0f, 1}));

} // namespace
