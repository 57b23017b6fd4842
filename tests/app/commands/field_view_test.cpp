// render --field and slice: the weight a map or a material's slot gives, as colours of the map,
// checked pixel by pixel at points of known weight, with the colour bar beside it; and the
// names and options they refuse.
#include "app/image/colour_map.h"
#include "app/image/image_file.h"
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A sphere gizmo of radii 10 and 30 at the origin, on a plane 60 x 60 seen from straight above
// by a camera that puts one world unit on a pixel: pixel (i, j) of 81 x 81 looks at about
// (i - 40, 40 - j). A second sphere far away belongs to nothing.
const char* const SCENE = R"({
  "camera": {"position": [0, 0, 100], "target": [0, 0, 0], "up": [0, 1, 0],
             "fov": 44.0958949, "width": 81, "height": 81},
  "background": [1, 0, 0],
  "gizmos": [{"name": "Ball", "type": "VelSphere", "params": {"Start Radius": 10, "End Radius": 30}},
             {"name": "Far", "type": "VelSphere", "position": [1000, 0, 0],
              "params": {"Start Radius": 1, "End Radius": 2}}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball"]}],
  "materials": [{"name": "Blend", "type": "Velorin",
                 "slots": [{"name": "Base"}, {"name": "Top", "gizmos": ["Ball"]},
                           {"name": "Off", "enabled": false, "gizmos": ["Ball"]}]}],
  "objects": [{"shape": "plane", "size": [60, 60]}]
})";

/// The weight of Ball at distance `d` from its centre.
float BallWeight(float d) {
    if (d >= 30.0f) return 0.0f;
    if (d < 10.0f) return 1.0f;
    float u = (d - 10.0f) / 20.0f;
    return 1.0f - u * u * (3.0f - 2.0f * u);
}

struct Code {
    int r, g, b;
};

Code CodeOf(const ReadImage& image, int x, int y) {
    return {image.Code(x, y, 0), image.Code(x, y, 1), image.Code(x, y, 2)};
}

Code MapCode(float weight) {
    Color c = Viridis(weight);
    return {LinearToSrgb8(c.r), LinearToSrgb8(c.g), LinearToSrgb8(c.b)};
}

/// Within `slack` codes on every channel.
::testing::AssertionResult Near(Code got, Code want, int slack) {
    if (std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack &&
        std::abs(got.b - want.b) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.r << ", " << got.g << ", " << got.b << ") is not within " << slack
           << " of (" << want.r << ", " << want.g << ", " << want.b << ")";
}

class FieldView : public ::testing::Test {
protected:
    void SetUp() override { WriteFileText(folder.Path("scene.json"), SCENE); }

    ReadImage Run(const std::string& arguments, const std::string& output) {
        run = RunVelorin(folder, arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run;
        ReadImage image = ReadImageBytes(ReadFileText(folder.Path(output)), output);
        EXPECT_TRUE(image.ok) << image;
        return image;
    }

    TempFolder folder;
    ProgramRun run;
};

struct KnownPoint {
    int x, y;
    float u, v; // the world point the pixel looks at
};

// Away from the sphere's outlines (its circles, and its side-on circles along the axes) and
// the colour bar with its numbers at the top right.
const KnownPoint POINTS[] = {{34, 45, -6, -5},   {56, 58, 16, -18}, {60, 55, 20, -15},
                             {27, 62, -13, -22}, {45, 67, 5, -27},  {20, 20, -20, 20}};

TEST_F(FieldView, RenderShowsTheMapsWeightAtEveryVisiblePoint) {
    ReadImage image = Run("render scene.json --field Field -q -o field.png", "field.png");
    ASSERT_EQ(image.Width(), 81);
    for (const KnownPoint& p : POINTS) {
        // Four jittered rays a pixel: the weight over a pixel's width, which is nearly linear.
        float w = BallWeight(std::hypot(p.u, p.v));
        EXPECT_TRUE(Near(CodeOf(image, p.x, p.y), MapCode(w), 3))
            << "pixel " << p.x << ", " << p.y << " weight " << w;
    }
    EXPECT_TRUE(Near(CodeOf(image, 3, 3), {255, 0, 0}, 0)) << "where no surface is, the background";
}

TEST_F(FieldView, ASlotIsNamedByNameOrPlaceAndAnOffSlotWeighsNothing) {
    ReadImage map = Run("render scene.json --field Field -q -o map.png", "map.png");
    for (const char* slot : {"Blend/Top", "Blend/1"}) {
        ReadImage image =
            Run(std::string("render scene.json -q -o slot.png --field ") + slot, "slot.png");
        for (const KnownPoint& p : POINTS)
            EXPECT_TRUE(Near(CodeOf(image, p.x, p.y), CodeOf(map, p.x, p.y), 0)) << slot;
    }
    for (const char* slot : {"Blend/Base", "Blend/0", "Blend/Off"}) {
        ReadImage image =
            Run(std::string("render scene.json -q -o slot.png --field ") + slot, "slot.png");
        EXPECT_TRUE(Near(CodeOf(image, 40, 40), MapCode(0.0f), 0)) << slot;
    }
}

TEST_F(FieldView, TheColourBarRunsFromOneAtTheTopToZero) {
    ReadImage image = Run("render scene.json --field Field -q -o field.png", "field.png");
    // In so small an image the bar is 40 rows of 10 pixels, 8 from the right and top edges,
    // row r showing 1 - r / 39; its middle column inside the frame.
    for (int row : {1, 19, 38}) {
        float t = 1.0f - static_cast<float>(row) / 39.0f;
        EXPECT_TRUE(Near(CodeOf(image, 68, 8 + row), MapCode(t), 1)) << "row " << row;
    }
}

TEST_F(FieldView, SliceShowsTheWeightAtEachPixelCentre) {
    ReadImage image = Run("slice scene.json --field Field --extent=-40,-40,40,40 --width 80 -o "
                          "slice.png",
                          "slice.png");
    ASSERT_EQ(image.Width(), 80);
    ASSERT_EQ(image.Height(), 80);
    EXPECT_EQ(run.err, "Sliced Field at z=0 over x -40 to 40, y -40 to 40 (80x80): wrote "
                       "slice.png\n");
    // Pixel (i, j) is the point (i - 39.5, 39.5 - j), whatever lies there or not.
    for (auto [x, y] :
         {std::pair{34, 45}, {56, 58}, {60, 55}, {27, 62}, {20, 20}, {4, 4}, {4, 75}}) {
        float w = BallWeight(std::hypot(x - 39.5f, 39.5f - y));
        EXPECT_TRUE(Near(CodeOf(image, x, y), MapCode(w), 0))
            << "pixel " << x << ", " << y << " weight " << w;
    }
}

TEST_F(FieldView, SliceFollowsThePlaneAndAnExtentOfAnotherAspect) {
    // The plane y = 12 from the front: x to the right, z up; the field there is the sphere's
    // section of radius sqrt(d^2 - 144).
    ReadImage image = Run("slice scene.json --field Field --plane y=12 --extent=-40,-20,40,20 "
                          "--width 160 -q -o front.png",
                          "front.png");
    ASSERT_EQ(image.Width(), 160);
    ASSERT_EQ(image.Height(), 80) << "the height follows the extent";
    // Pixel (i, j) is x = (i + 0.5) / 2 - 40, z = 20 - (j + 0.5) / 2.
    for (auto [x, y] : {std::pair{100, 30}, {60, 60}, {30, 20}}) {
        float px = (x + 0.5f) / 2 - 40, pz = 20 - (y + 0.5f) / 2;
        float w = BallWeight(std::sqrt(px * px + 144.0f + pz * pz));
        EXPECT_TRUE(Near(CodeOf(image, x, y), MapCode(w), 0)) << "pixel " << x << ", " << y;
    }
    // With both sizes the extent grows to their aspect, about its centre.
    run = RunVelorin(folder, "slice scene.json --field Field --extent=-10,-10,10,10 --width 40 "
                             "--height 20 -o wide.png");
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(run.err, "Sliced Field at z=0 over x -20 to 20, y -10 to 10 (40x20): wrote "
                       "wide.png\n");
}

TEST_F(FieldView, WithoutAnExtentTheSliceHoldsEveryGizmo) {
    run = RunVelorin(folder, "slice scene.json --field Field --width 100 -o all.png");
    EXPECT_EQ(run.exitCode, 0) << run;
    // The two spheres span x -30 to 1002 and y -30 to 30; a tenth of the larger side around.
    EXPECT_NE(run.err.find(" over x -133.2 to 1105.2, "), std::string::npos) << run;
}

struct Refused {
    const char* arguments;
    int exitCode;
    const char* message; // the first line on standard error
};

std::ostream& operator<<(std::ostream& os, const Refused& c) {
    return os << c.arguments;
}

class FieldRefused : public FieldView, public ::testing::WithParamInterface<Refused> {};

TEST_P(FieldRefused, SaysWhatIsWrongAndWritesNothing) {
    const Refused& c = GetParam();
    ProgramRun refused = RunVelorin(folder, c.arguments);
    EXPECT_EQ(refused.exitCode, c.exitCode) << refused;
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), c.message) << refused;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRefused,
    ::testing::Values(
        Refused{"render scene.json --field Nothing -q -o out.png", 1,
                "scene.json: no blend map or blend material slot \"Nothing\" (the scene's: "
                "\"Field\", \"Blend/0\" to \"Blend/2\")"},
        Refused{"slice scene.json --field Blend/3 -o out.png", 1,
                "scene.json: no blend map or blend material slot \"Blend/3\" (the scene's: "
                "\"Field\", \"Blend/0\" to \"Blend/2\")"},
        Refused{"slice scene.json --field Field --plane w=3 -o out.png", 2,
                "velorin: --plane: expected x=H, y=H or z=H, H a number"},
        Refused{"slice scene.json --field Field --plane z=high -o out.png", 2,
                "velorin: --plane: expected x=H, y=H or z=H, H a number"},
        Refused{"slice scene.json --field Field --extent=1,2,3 -o out.png", 2,
                "velorin: --extent: expected U0,V0,U1,V1: the corners, with U0 < U1 and V0 < V1"},
        Refused{"slice scene.json --field Field --extent=5,0,1,4 -o out.png", 2,
                "velorin: --extent: expected U0,V0,U1,V1: the corners, with U0 < U1 and V0 < V1"},
        Refused{"slice scene.json -o out.png", 2, "velorin: --field is required"}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

} // namespace
