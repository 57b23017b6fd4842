// The overlay as the viewport draws it: each gizmo in its own colour, white when selected, in
// anti-aliased lines, names beside them on request, and nothing from behind the eye.
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Pixels of `image` for which `keep` holds of the codes (r, g, b).
template <class Keep>
int Count(const ReadImage& image, const Keep& keep, int x0 = 0, int y0 = 0, int x1 = -1,
          int y1 = -1) {
    if (x1 < 0) x1 = image.Width();
    if (y1 < 0) y1 = image.Height();
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (keep(image.Code(x, y, 0), image.Code(x, y, 1), image.Code(x, y, 2))) ++count;
    return count;
}

bool Lit(int r, int g, int b) {
    return r + g + b > 0;
}

class Overlay : public ::testing::Test {
protected:
    ReadImage Render(const std::string& scene, const std::string& options) {
        WriteFileText(folder.Path("scene.json"), scene);
        ProgramRun run = RunVelorin(folder, "render scene.json -q -o out.png " + options);
        EXPECT_EQ(run.exitCode, 0) << run;
        ReadImage image = ReadImageBytes(ReadFileText(folder.Path("out.png")), "out.png");
        EXPECT_TRUE(image.ok) << image;
        return image;
    }
    TempFolder folder;
};

// A camera at the centre of a long box gizmo, looking down its length: the far end is a
// rectangle around the middle of the picture, and the four long edges run from its corners
// out of the picture, behind the eye. Nothing else is in the scene.
const char* const INSIDE_A_BOX = R"({
  "camera": {"position": [0, 0, 0], "target": [0, 10, 0], "up": [0, 0, 1], "fov": 60,
             "width": 160, "height": 120},
  "gizmos": [{"name": "Crate", "type": "VelBox",
              "params": {"Length": 40, "Width": 16, "Height": 12}}]
})";

TEST_F(Overlay, ACameraInsideAGizmoSeesOnlyWhatIsInFrontOfIt) {
    ReadImage image = Render(INSIDE_A_BOX, "--overlay");
    ASSERT_EQ(image.Width(), 160);
    // The far rectangle lies at 52 % of the way from the centre to each edge; a line seen
    // from behind the eye would be mirrored through the centre and cross it.
    EXPECT_EQ(Count(image, Lit, 48, 36, 112, 84), 0) << "a line crosses the middle";
    for (int y = 0; y < image.Height(); ++y)
        EXPECT_LT(Count(image, Lit, 0, y, 160, y + 1), 100) << "a line across row " << y;
    // The near part of a long edge, cut at the eye, runs from the far corner (122, 29) out of
    // the picture; at depth 15 it passes (135, 18).
    EXPECT_GT(Count(image, Lit, 134, 17, 137, 20), 0) << "the edge in front of the eye is lost";
    EXPECT_GT(Count(image, Lit, 120, 27, 124, 31), 0) << "the far corner is lost";
}

const char* const TWO_BALLS = R"({
  "camera": {"position": [0, -100, 0], "target": [0, 0, 0], "up": [0, 0, 1], "fov": 50,
             "width": 160, "height": 120},
  "gizmos": [{"name": "Left", "type": "VelSphere", "position": [-25, 0, 0],
              "params": {"Start Radius": 15, "End Radius": 15}},
             {"name": "Right", "type": "VelSphere", "position": [25, 0, 0], "selected": true,
              "params": {"Start Radius": 15, "End Radius": 15}}]
})";

bool Yellow(int r, int g, int b) {
    return r >= 250 && g >= 250 && b <= 5;
}

bool White(int r, int g, int b) {
    return r >= 250 && g >= 250 && b >= 250;
}

TEST_F(Overlay, EachGizmoTakesItsColourAndASelectedOneIsWhite) {
    ReadImage image = Render(TWO_BALLS, "--overlay");
    EXPECT_GT(Count(image, Yellow, 0, 0, 80), 50) << "the left sphere, unselected";
    EXPECT_EQ(Count(image, White, 0, 0, 80), 0);
    EXPECT_GT(Count(image, White, 80, 0), 50) << "the right sphere, selected";
    EXPECT_EQ(Count(image, Yellow, 80, 0), 0);
}

TEST_F(Overlay, LinesAreSmoothAndAboutOneAndAHalfPixelsWide) {
    ReadImage image = Render(TWO_BALLS, "--overlay");
    auto partial = [](int r, int g, int b) {
        return g > 20 && g < 230 && r > 20 && r < 230 && b < 230;
    };
    EXPECT_GT(Count(image, partial), 50) << "no pixel partly covered: the lines are aliased";
    // Row 54 crosses the left sphere's circles seen face-on and edge-on (the middle row holds
    // its third, edge-on): each crossing a run of one to three lit pixels.
    int run = 0, longest = 0;
    for (int x = 0; x < 80; ++x) {
        run = Lit(image.Code(x, 54, 0), image.Code(x, 54, 1), image.Code(x, 54, 2)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 1);
    EXPECT_LE(longest, 3);
}

TEST_F(Overlay, LabelsNameEachGizmoBesideItsPivot) {
    ReadImage lines = Render(TWO_BALLS, "--overlay");
    ReadImage named = Render(TWO_BALLS, "--labels");
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    if (lines.Code(x, y, c) != named.Code(x, y, c)) {
                        ++count;
                        break;
                    }
        return count;
    };
    // The pivots are at (80 -+ 25 units), 1.07 pixels a unit from the middle, row 60; each
    // name starts 4 pixels right of its pivot, on a baseline 4 pixels above it.
    EXPECT_GT(changed(52, 44, 80, 58), 10) << "no name beside the left pivot";
    EXPECT_GT(changed(106, 44, 140, 58), 10) << "no name beside the right pivot";
    EXPECT_EQ(changed(0, 70, 160, 120), 0) << "the names change nothing else";
    EXPECT_EQ(changed(0, 0, 160, 30), 0) << "the names change nothing else";
}

} // namespace
