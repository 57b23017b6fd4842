// Degrees written for radians: the radians read back exactly, and angles a person typed come
// back as they were typed.
#include "app/scene/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(Degrees, TypedAnglesComeBackAsTyped) {
    for (float typed : {30.0f, 45.0f, 90.0f, 180.0f, -135.0f, 12.5f, 0.001f, 359.99f, 1e-30f, 0.0f})
        EXPECT_EQ(Degrees(Radians(typed)), typed) << typed;
}

TEST(Degrees, RadiansReadBackExactlyWheneverFloatDegreesCanSayThem) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> angles(-7.0f, 7.0f);
    int unsayable = 0;
    for (int i = 0; i < 100000; ++i) {
        float radians = angles(random);
        float nearest = static_cast<float>(static_cast<double>(radians) / DEG_TO_RAD);
        if (Radians(nearest) != radians) {
            ++unsayable;
            EXPECT_EQ(Degrees(radians), nearest) << radians;
            continue;
        }
        ASSERT_EQ(Radians(Degrees(radians)), radians) << radians;
    }
    EXPECT_LT(unsayable, 100000 / 5) << "most float angles have degrees of their own";
}

} // namespace
