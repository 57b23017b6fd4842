#include "app/scene/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float EPS = 1e-5f;

float AngleDegrees(const Point3& a, const Point3& b) {
    float c = DotProd(Normalize(a), Normalize(b));
    return std::acos(std::fmin(std::fmax(c, -1.0f), 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

void ExpectNear(const Point3& got, const Point3& want, float eps, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.y, want.y, eps) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.z, want.z, eps) << what << ": got " << got << ", want " << want;
}

// Odd sizes, so that one pixel's centre lies on the optical axis.
const CameraSetup SETUPS[] = {
    {{0, -200, 80}, {0, 0, 0}, {0, 0, 1}, 45.0f, 641, 481},
    {{10, 20, 30}, {-5, 7, 2}, {0, 0, 1}, 90.0f, 201, 101},
    {{0, 0, 10}, {0, 0, -10}, {0, 1, 0}, 30.0f, 33, 65}, // looking straight down
    {{3, 0, 0}, {0, 0, 0}, {0, 0, 5}, 120.0f, 1, 1},     // a single pixel, unnormalised up
};

class CameraRays : public ::testing::TestWithParam<CameraSetup> {};

TEST_P(CameraRays, CentrePixelLooksAtTheTarget) {
    const CameraSetup& s = GetParam();
    Camera camera(s);
    Ray ray = camera.PixelRay(s.width / 2, s.height / 2);
    EXPECT_EQ(ray.p, s.position);
    ExpectNear(ray.dir, Normalize(s.target - s.position), EPS, "centre ray");
    EXPECT_NEAR(Length(ray.dir), 1.0f, EPS);
}

TEST_P(CameraRays, ImageEdgesLieAtHalfTheFieldOfView) {
    const CameraSetup& s = GetParam();
    Camera camera(s);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const Point3 forward = Normalize(s.target - s.position);
    const float halfFov = 0.5f * s.fov;
    // Horizontally the half angle follows from the aspect ratio: tan(h) = aspect tan(v).
    const float halfHorizontal =
        std::atan(w / h * std::tan(halfFov * std::numbers::pi_v<float> / 180.0f)) * 180.0f /
        std::numbers::pi_v<float>;

    Ray top = camera.RayThrough(0.5f * w, 0.0f);
    Ray bottom = camera.RayThrough(0.5f * w, h);
    Ray left = camera.RayThrough(0.0f, 0.5f * h);
    Ray right = camera.RayThrough(w, 0.5f * h);
    EXPECT_NEAR(AngleDegrees(top.dir, forward), halfFov, 1e-3f);
    EXPECT_NEAR(AngleDegrees(bottom.dir, forward), halfFov, 1e-3f);
    EXPECT_NEAR(AngleDegrees(top.dir, bottom.dir), s.fov, 1e-3f);
    EXPECT_NEAR(AngleDegrees(left.dir, forward), halfHorizontal, 1e-3f);
    EXPECT_NEAR(AngleDegrees(right.dir, forward), halfHorizontal, 1e-3f);

    // The top of the image leans towards `up`, the right towards forward x up, and y grows
    // downwards.
    EXPECT_GT(DotProd(top.dir, s.up), DotProd(bottom.dir, s.up));
    const Point3 rightward = CrossProd(forward, s.up);
    EXPECT_GT(DotProd(right.dir, rightward), 0.0f);
    EXPECT_LT(DotProd(left.dir, rightward), 0.0f);
}

TEST_P(CameraRays, CameraSpaceLooksDownMinusZWithYUp) {
    const CameraSetup& s = GetParam();
    Camera camera(s);
    const float distance = Length(s.target - s.position);
    ExpectNear(s.position * camera.WorldToCamera(), Point3(), 1e-3f, "position");
    ExpectNear(s.target * camera.WorldToCamera(), Point3(0, 0, -distance), 1e-3f, "target");
    Point3 upInCamera = VectorTransform(camera.WorldToCamera(), Normalize(s.up));
    EXPECT_GT(upInCamera.y, 0.0f) << upInCamera;
    EXPECT_NEAR(upInCamera.x, 0.0f, EPS) << upInCamera;
    ExpectNear(Point3(1, 2, 3) * camera.CameraToWorld() * camera.WorldToCamera(), Point3(1, 2, 3),
               1e-3f, "round trip");
}

INSTANTIATE_TEST_SUITE_P(Setups, CameraRays, ::testing::ValuesIn(SETUPS));

TEST(CameraRays, EvenSizesCentreOnTheBorderBetweenPixels) {
    CameraSetup s{{0, -200, 80}, {0, 0, 0}, {0, 0, 1}, 45.0f, 640, 480};
    Camera camera(s);
    ExpectNear(camera.RayThrough(320.0f, 240.0f).dir, Normalize(s.target - s.position), EPS,
               "image centre");
    // The pixels either side of the centre are mirror images about the axis.
    const Point3 forward = Normalize(s.target - s.position);
    EXPECT_NEAR(AngleDegrees(camera.PixelRay(319, 239).dir, forward),
                AngleDegrees(camera.PixelRay(320, 240).dir, forward), 1e-4f);
}

struct BadSetup {
    const char* name;
    CameraSetup setup;
    const char* field; // the one to blame first
};

std::ostream& operator<<(std::ostream& os, const BadSetup& c) {
    return os << c.name << " " << c.setup;
}

class CameraProblems : public ::testing::TestWithParam<BadSetup> {};

TEST_P(CameraProblems, AreNamedAtTheirField) {
    const BadSetup& c = GetParam();
    CameraProblem problem = Camera::Problem(c.setup);
    ASSERT_TRUE(problem) << c;
    ASSERT_FALSE(problem.fields.empty()) << c << ": " << problem;
    EXPECT_EQ(problem.fields.front(), c.field) << c << ": " << problem;
    EXPECT_EQ(problem.expected.rfind("expected ", 0), 0u) << c << ": " << problem;
}

constexpr float INF = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Setups, CameraProblems,
    ::testing::Values(
        BadSetup{"TargetAtPosition", {{1, 2, 3}, {1, 2, 3}, {0, 0, 1}, 45, 8, 8}, "target"},
        BadSetup{"UpAlongView", {{0, 0, 10}, {0, 0, 0}, {0, 0, 1}, 45, 8, 8}, "up"},
        BadSetup{"ZeroUp", {{0, -10, 0}, {0, 0, 0}, {0, 0, 0}, 45, 8, 8}, "up"},
        BadSetup{"ZeroFov", {{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 0, 8, 8}, "fov"},
        BadSetup{"StraightFov", {{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 180, 8, 8}, "fov"},
        BadSetup{"ZeroWidth", {{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 45, 0, 8}, "width"},
        BadSetup{"NegativeHeight", {{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 45, 8, -1}, "height"},
        BadSetup{
            "HugeWidth", {{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 45, MAX_IMAGE_SIZE + 1, 8}, "width"},
        BadSetup{"InfinitePosition", {{INF, 0, 0}, {0, 0, 0}, {0, 0, 1}, 45, 8, 8}, "position"},
        BadSetup{"InfiniteUp", {{0, -10, 0}, {0, 0, 0}, {0, 0, INF}, 45, 8, 8}, "up"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraProblems, NoneForAnOrdinaryCamera) {
    for (const CameraSetup& s : SETUPS) {
        CameraProblem problem = Camera::Problem(s);
        EXPECT_FALSE(problem) << s << ": " << problem;
    }
}

} // namespace
