#include "host/math/box3.h"
#include "host/math/color.h"
#include "host/math/smoothstep.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Box3, GrowsByPointsAndBoxes) {
    Box3 b;
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.Width(), Point3());
    b += Point3(1, 2, 3);
    EXPECT_FALSE(b.IsEmpty());
    EXPECT_EQ(b.Min(), Point3(1, 2, 3));
    EXPECT_EQ(b.Max(), Point3(1, 2, 3));
    b += Point3(-1, 5, 3);
    EXPECT_EQ(b, Box3({-1, 2, 3}, {1, 5, 3})) << b;
    EXPECT_EQ(b.Center(), Point3(0, 3.5f, 3));
    EXPECT_EQ(b.Width(), Point3(2, 3, 0));

    Box3 empty;
    b += empty;
    EXPECT_EQ(b, Box3({-1, 2, 3}, {1, 5, 3})) << "an empty box adds nothing";
    b += Box3({0, 0, -4}, {0.5f, 1, 10});
    EXPECT_EQ(b, Box3({-1, 0, -4}, {1, 5, 10})) << b;
    empty += b;
    EXPECT_EQ(empty, b);
    b.Init();
    EXPECT_TRUE(b.IsEmpty());
}

TEST(Color, FromPackedWordRedIsTheLowByte) {
    struct Case {
        DWORD rgb;
        Color want;
    } cases[] = {
        {0x000000FFu, {1, 0, 0}},
        {0x0000FF00u, {0, 1, 0}},
        {0x00FF0000u, {0, 0, 1}},
        {0x00FF8000u, {0, 128.0f / 255.0f, 1}},
        {0xFF336699u, {0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color(c.rgb), c.want) << std::hex << c.rgb;
        EXPECT_EQ(AColor(c.rgb), AColor(c.want, 1.0f)) << std::hex << c.rgb;
    }
}

TEST(Color, ClampMinMaxLimitsEachComponent) {
    struct Case {
        Color in, want;
    } cases[] = {
        {{-0.5f, 0.5f, 1.5f}, {0, 0.5f, 1}},
        {{0, 1, 0.25f}, {0, 1, 0.25f}},
        {{-1e30f, 1e30f, 1}, {0, 1, 1}},
    };
    for (const auto& c : cases) {
        Color got = c.in;
        got.ClampMinMax();
        EXPECT_EQ(got, c.want) << c.in;
    }
    AColor a(2, -1, 0.5f, 3);
    a.ClampMinMax();
    EXPECT_EQ(a, AColor(1, 0, 0.5f, 1));
}

TEST(Color, PackedRGBClampsBeforeRoundingToEightBits) {
    struct Case {
        Color in;
        DWORD want;
    } cases[] = {
        {{1, 0, 0}, 0x0000FFu},
        {{0, 128.0f / 255.0f, 1}, 0xFF8000u},
        // Rounded to the nearest step, not cut.
        {{0.999f, 0.5f, 0.0019f}, 0x0080FFu},
        // Out of range: clamped, so 1.5 is full and not its low 8 bits (127).
        {{1.5f, -0.5f, 300.0f}, 0xFF00FFu},
        {{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()},
         0x00FF00u},
    };
    for (const auto& c : cases) EXPECT_EQ(c.in.PackedRGB(), c.want) << c.in;
    for (DWORD rgb : {0x000000u, 0x123456u, 0xFFFFFFu, 0x80FF01u})
        EXPECT_EQ(Color(rgb).PackedRGB(), rgb) << "a swatch's own colour goes back unchanged";
}

TEST(Color, ArithmeticIsComponentWise) {
    Color a(0.5f, 0.25f, 1), b(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(a + b, Color(1, 0.75f, 1.5f));
    EXPECT_EQ(a - b, Color(0, -0.25f, 0.5f));
    EXPECT_EQ(a * b, Color(0.25f, 0.125f, 0.5f));
    EXPECT_EQ(2.0f * a, Color(1, 0.5f, 2));
    EXPECT_EQ(a / 2.0f, Color(0.25f, 0.125f, 0.5f));
    EXPECT_EQ(AColor(a), AColor(0.5f, 0.25f, 1, 1)) << "alpha defaults to opaque";
    EXPECT_EQ(AColor(a, 0.5f) * AColor(1, 1, 1, 0.5f), AColor(0.5f, 0.25f, 1, 0.25f));
    EXPECT_EQ(Color(AColor(0.1f, 0.2f, 0.3f, 0.4f)), Color(0.1f, 0.2f, 0.3f));
}

TEST(Smoothstep, EdgeCasesFollowTheOrderOfTests) {
    struct Case {
        float x0, x1, a, want;
    } cases[] = {
        {0, 1, -0.1f, 0},
        {0, 1, 0, 0},
        {0, 1, 0.25f, 0.15625f},
        {0, 1, 0.5f, 0.5f},
        {0, 1, 0.75f, 0.84375f},
        {0, 1, 1, 1},
        {0, 1, 7, 1},
        {10, 20, 15, 0.5f},
        {10, 20, 10, 0},
        {10, 20, 20, 1},
        {-4, 4, -2, 0.15625f},
        // Equal edges: 0 below, 1 from the edge on, no division.
        {2, 2, 1.999f, 0},
        {2, 2, 2, 1},
        {2, 2, 3, 1},
        {0, 0, -1e-30f, 0},
        {0, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smoothstep(c.x0, c.x1, c.a), c.want)
            << "smoothstep(" << c.x0 << ", " << c.x1 << ", " << c.a << ")";
}

} // namespace
