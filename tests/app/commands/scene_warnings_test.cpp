// Settings of a JSON scene that do nothing or that the module changes before use: every command
// that reads the scene says so on standard error, at the field to blame, and still succeeds;
// --quiet keeps it to itself.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WarnedScene {
    const char* name;
    std::string gizmos; // the scene's "gizmos" array, on lines 2 and on
    std::vector<std::string> warnings;
};

std::ostream& operator<<(std::ostream& os, const WarnedScene& c) {
    return os << c.name << ":\n" << c.gizmos;
}

std::string SceneText(const WarnedScene& c) {
    return "{\"maps\": [{\"name\": \"Field\", \"type\": \"VelorinMap\"}],\n \"gizmos\": [\n" +
           c.gizmos + "]}\n";
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "warning: " + line + "\n";
    return text;
}

class SceneWarnings : public ::testing::TestWithParam<WarnedScene> {};

TEST_P(SceneWarnings, AreToldAtTheFieldAndTheCommandSucceeds) {
    const WarnedScene& c = GetParam();
    TempFolder folder;
    WriteFileText(folder.Path("scene.json"), SceneText(c));
    for (const std::string& command :
         {std::string("save scene.json -o out.vsc"), std::string("eval scene.json --map Field")}) {
        ProgramRun run = RunVelorin(folder, command, "0 0 0\n");
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << c << run;
        EXPECT_EQ(run.err, Lines(c.warnings)) << command << "\n" << c;
    }
}

TEST_P(SceneWarnings, AreHiddenByQuiet) {
    const WarnedScene& c = GetParam();
    TempFolder folder;
    WriteFileText(folder.Path("scene.json"), SceneText(c));
    for (const char* command :
         {"save scene.json -o out.vsc -q", "eval scene.json --map Field --quiet",
          "render scene.json -o out.png --width 8 --height 8 -q"}) {
        ProgramRun run = RunVelorin(folder, command, "0 0 0\n");
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << run;
        EXPECT_EQ(run.err, "") << command << "\n" << c;
    }
}

const char* const SPHERES = R"("Start Radius": 10, "End Radius": 20)";

std::string Ball(const std::string& more) {
    return R"(  {"name": "Ball", "type": "VelSphere", "params": {)" + std::string(SPHERES) + more +
           "}}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneWarnings,
    ::testing::Values(
        WarnedScene{"NoneForAGizmoThatReaches", Ball(""), {}},
        WarnedScene{"ZeroSize",
                    "  {\"name\": \"Ball\", \"type\": \"VelSphere\"}\n",
                    {"scene.json:3:3: gizmo \"Ball\": zero size, it has no effect (at /gizmos/0: "
                     "expected sizes above 0: \"Start Radius\", \"End Radius\")"}},
        WarnedScene{"ZeroSizeWithOnlyNoiseSet",
                    "  {\"name\": \"Crate\", \"type\": \"VelBox\", \"params\": "
                    "{\"Noise Type\": \"Fractal\", \"Levels\": 4}}\n",
                    {"scene.json:3:49: gizmo \"Crate\": zero size, it has no effect (at "
                     "/gizmos/0/params: expected sizes above 0: \"Length\", \"Width\", "
                     "\"Height\", \"Falloff Radius\")"}},
        WarnedScene{"ZeroSizeAtTheSizeGiven",
                    "  {\"name\": \"Disc\", \"type\": \"VelCyl\", \"params\": {\"Radius\": 5}}\n",
                    {"scene.json:3:59: gizmo \"Disc\": zero size, it has no effect (at "
                     "/gizmos/0/params/Radius: expected sizes above 0: \"Radius\", \"Height\", "
                     "\"Falloff Radius\")"}},
        WarnedScene{"IntensityAbove100",
                    Ball(", \"Intensity\": 150"),
                    {"scene.json:3:103: gizmo \"Ball\": Intensity 150 is above 100, used as 100 "
                     "(at /gizmos/0/params/Intensity)"}},
        WarnedScene{"IntensityKeyedAbove100",
                    Ball(", \"Intensity\": [[0, 50], [160, 120]]"),
                    {"scene.json:3:119: gizmo \"Ball\": Intensity 120 at time 160 is above 100, "
                     "used as 100 (at /gizmos/0/params/Intensity/1/1)"}},
        WarnedScene{"LevelsAbove20",
                    Ball(", \"Noise Type\": \"Fractal\", \"Levels\": 25"),
                    {"scene.json:3:125: gizmo \"Ball\": Levels 25 is above 20, used as 20 (at "
                     "/gizmos/0/params/Levels)"}},
        WarnedScene{"HighBelowLow",
                    Ball(", \"High\": 0.25, \"Low\": 0.5"),
                    {"scene.json:3:98: gizmo \"Ball\": High 0.25 is below Low 0.5, used as 0.5 "
                     "(at /gizmos/0/params/High)"}},
        WarnedScene{"EndRadiusBelowStartRadius",
                    "  {\"name\": \"Ball\", \"type\": \"VelSphere\", \"params\": "
                    "{\"Start Radius\": 10, \"End Radius\": 4}}\n",
                    {"scene.json:3:86: gizmo \"Ball\": End Radius 4 is below Start Radius 10, "
                     "used as 10 (at /gizmos/0/params/End Radius)"}},
        WarnedScene{"NoiseWithSize0",
                    Ball(", \"Noise Type\": \"Regular\", \"Size\": 0"),
                    {"scene.json:3:123: gizmo \"Ball\": noise with Size 0 has no pattern, it "
                     "has no effect (at /gizmos/0/params/Size)"}},
        WarnedScene{"OneLineEachInOrder",
                    "  {\"name\": \"A\", \"type\": \"VelSphere\"},\n" +
                        Ball(", \"Intensity\": 200, \"Bias\": -1"),
                    {"scene.json:3:3: gizmo \"A\": zero size, it has no effect (at /gizmos/0: "
                     "expected sizes above 0: \"Start Radius\", \"End Radius\")",
                     "scene.json:4:103: gizmo \"Ball\": Intensity 200 is above 100, used as 100 "
                     "(at /gizmos/1/params/Intensity)",
                     "scene.json:4:116: gizmo \"Ball\": Bias -1 is below 0, used as 0 (at "
                     "/gizmos/1/params/Bias)"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
