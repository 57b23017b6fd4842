// The colour map of the field views: viridis from its dark violet through teal to yellow, its
// lightness rising all the way, weights outside [0, 1] shown as the ends.
#include "app/image/colour_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Sample {
    float t;
    int r, g, b; // matplotlib's viridis table
};

TEST(ColourMap, FollowsTheViridisTable) {
    for (const Sample& s :
         {Sample{0.0f, 68, 1, 84}, Sample{0.25f, 59, 82, 139}, Sample{0.5f, 33, 145, 140},
          Sample{0.75f, 94, 201, 98}, Sample{1.0f, 253, 231, 37}}) {
        Color c = ViridisSrgb(s.t);
        EXPECT_NEAR(c.r * 255.0f, s.r, 5.0f) << "t " << s.t;
        EXPECT_NEAR(c.g * 255.0f, s.g, 5.0f) << "t " << s.t;
        EXPECT_NEAR(c.b * 255.0f, s.b, 5.0f) << "t " << s.t;
    }
}

TEST(ColourMap, GrowsLighterAllTheWay) {
    // Relative luminance of the linear colour: equal steps of weight never turn darker (in
    // steps of a few codes, above the rounding to 8 bits).
    float previous = -1.0f;
    for (int i = 0; i <= 64; ++i) {
        Color c = Viridis(static_cast<float>(i) / 64.0f);
        float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        EXPECT_GT(luminance, previous) << "step " << i;
        previous = luminance;
    }
}

TEST(ColourMap, ShowsWeightsOutsideTheRangeAsItsEnds) {
    EXPECT_EQ(Viridis(-0.2f), Viridis(0.0f));
    EXPECT_EQ(Viridis(1.5f), Viridis(1.0f));
    EXPECT_EQ(Viridis(std::numeric_limits<float>::quiet_NaN()), Viridis(0.0f));
}

} // namespace
