// velorin panel --map: a script recolours, swaps, picks and removes gizmos, opens a sub-map and
// edits the output stage, and the scene saved afterwards evaluates to what the edits made.
#include "tests/app/panel_dump.h"
#include "tests/app/program_run.h"
#include "tests/support/reference_picture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// "Outer" mixes black into white by the sphere "Ball" at the origin; its gizmo side is the map
// "Inner", plain green. The box "Crate" at (100, 0, 0) is in no map yet.
const char* const SCENE = R"({
  "gizmos": [
    {"name": "Ball", "type": "VelSphere", "position": [0, 0, 0],
     "params": {"Start Radius": 10, "End Radius": 20}},
    {"name": "Crate", "type": "VelBox", "position": [100, 0, 0],
     "params": {"Length": 20, "Width": 20, "Height": 20}}
  ],
  "maps": [
    {"name": "Inner", "type": "VelorinMap", "base": [0, 1, 0]},
    {"name": "Outer", "type": "VelorinMap", "base": [0, 0, 0], "gizmo": [1, 1, 1],
     "gizmo map": "Inner", "gizmos": ["Ball"]}
  ]
})";

const char* const IN_BALL = "0 0 0";
const char* const IN_CRATE = "100 0 0";
const char* const OUTSIDE = "300 300 0";

using Rgb = std::vector<float>;

class MapPanelCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        WriteFileText(folder.Path("scene.json"), SCENE);
    }

    /// Runs `script` on the panel of `map`, saving the scene to out.vsc; the dump.
    nlohmann::json Edit(const std::string& map, const std::string& script) {
        ProgramRun run = RunVelorin(
            folder, "panel scene.json --map " + map + " --script - --dump --save out.vsc", script);
        EXPECT_EQ(run.exitCode, 0) << script << run;
        EXPECT_EQ(run.err, "") << script;
        return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
    }
    /// The colour of `map` of the saved scene at `point`.
    Rgb Saved(const std::string& map, const std::string& point) {
        ProgramRun run = RunVelorin(folder, "eval out.vsc --map " + map, point + "\n");
        EXPECT_EQ(run.exitCode, 0) << run;
        std::istringstream line(run.out);
        Rgb rgb(3, -1.0f);
        line >> rgb[0] >> rgb[1] >> rgb[2];
        return rgb;
    }
    TempFolder folder;
};

TEST_F(MapPanelCommand, ARecolourAndAnOutputEditAreSaved) {
    nlohmann::json dump = Edit("Outer", "color 1047 255 0 0\ntype 4032 0.5\n");
    EXPECT_EQ(DumpControl(dump, 1047)["color"], nlohmann::json({255, 0, 0}));
    EXPECT_EQ(DumpControl(dump, 4033)["value"], 0.5);
    EXPECT_EQ(Saved("Outer", OUTSIDE), (Rgb{0.5f, 0, 0})) << "red, at half the RGB level";
    EXPECT_EQ(Saved("Outer", IN_BALL), (Rgb{0, 0.5f, 0}));
}

TEST_F(MapPanelCommand, SwapExchangesTheSides) {
    nlohmann::json dump = Edit("Outer", "click 1054\n");
    EXPECT_EQ(DumpControl(dump, 1051)["text"], "Inner (VelorinMap)");
    EXPECT_EQ(DumpControl(dump, 1052)["text"], "None");
    EXPECT_EQ(Saved("Outer", OUTSIDE), (Rgb{0, 1, 0})) << "the green map outside the sphere";
    EXPECT_EQ(Saved("Outer", IN_BALL), (Rgb{0, 0, 0}));
}

TEST_F(MapPanelCommand, APickAddsAGizmoAndRemoveTakesTheChosenOne) {
    nlohmann::json dump = Edit("Outer", "click 1063\npick Crate\nchoose 1065 0\nclick 1064\n");
    EXPECT_EQ(DumpControl(dump, 1065)["lines"], nlohmann::json({"Crate"}));
    EXPECT_EQ(dump["pickMode"], false);
    EXPECT_EQ(Saved("Outer", IN_CRATE), (Rgb{0, 1, 0})) << "the box reaches here now";
    EXPECT_EQ(Saved("Outer", IN_BALL), (Rgb{0, 0, 0})) << "the sphere no longer";
}

TEST_F(MapPanelCommand, ASubMapButtonOpensTheSubMapsPanel) {
    nlohmann::json dump = Edit("Outer", "click 1052\ncolor 1047 0 0 255\n");
    ASSERT_EQ(dump["pages"].size(), 4u) << dump;
    EXPECT_EQ(dump["pages"][0]["title"], "Material Editor");
    EXPECT_EQ(DumpControl(dump, 4002)["text"], "Parent: Outer (VelorinMap)");
    EXPECT_EQ(dump["pages"][1]["title"], "Basic Parameters");
    EXPECT_EQ(Saved("Inner", OUTSIDE), (Rgb{0, 0, 1}));
    EXPECT_EQ(Saved("Outer", IN_BALL), (Rgb{0, 0, 1})) << "through the sub-map";
    EXPECT_EQ(Saved("Outer", OUTSIDE), (Rgb{0, 0, 0}));
}

TEST_F(MapPanelCommand, TheReadmesScriptRunsAndItsPictureLooksAsReviewed) {
    ProgramRun run = RunVelorin(folder, "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                            " --map Stripes --dump -o panel.png --script " +
                                            ShellQuoted(ExamplePath("stripes_panel.txt")));
    ASSERT_EQ(run.exitCode, 0) << run;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(DumpControl(dump, 1065)["lines"], nlohmann::json({"Halo", "Moss"}));
    EXPECT_EQ(DumpControl(dump, 1048)["color"], nlohmann::json({40, 200, 60}));
    EXPECT_EQ(DumpControl(dump, 4033)["value"], 1.2);
    ViewportImage seen = reference_picture::Read(folder.Path("panel.png"));
    ASSERT_GT(seen.width, 0);
    ExpectLikeReferencePicture(seen, "docs", "map_panel.png");
}

} // namespace
