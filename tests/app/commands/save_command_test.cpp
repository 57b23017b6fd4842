// velorin save: a scene file read back gives exactly the numbers and pixels of the JSON scene
// it was saved from, whichever command reads it.
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every kind of object the program saves: three gizmo kinds with animation, a shell and
// noise, a map with a sub-map, standard materials, a blend material with a named, a disabled
// and an empty slot, and render objects of every shape.
const char* const RICH_SCENE = R"({
  "time": 80,
  "camera": {"position": [30, -150, 90], "target": [0, 0, 10], "fov": 50, "width": 48,
             "height": 36},
  "background": [0.1, 0.2, 0.3],
  "ambient light": [0.05, 0.05, 0.05],
  "lights": [{"position": [50, -80, 120], "color": [1, 0.9, 0.8], "multiplier": 1.2},
             {"position": [-60, 20, 40], "multiplier": 0.3}],
  "gizmos": [
    {"name": "Ball", "type": "VelSphere", "position": [0, 0, 10], "scale": 1.5,
     "params": {"Start Radius": 8, "End Radius": [[0, 20], [160, 40]], "Noise Type": "Fractal",
                "Levels": 2.5, "Size": 6, "Threshold": "Scale", "Low": 0.2}},
    {"name": "Crate", "type": "VelBox", "position": [40, 10, 0], "rotation": [0, 0, 30],
     "params": {"Length": 20, "Width": 30, "Height": 10, "Falloff Radius": 8, "Shell": true,
                "Bias": 0.25}},
    {"name": "Pipe", "type": "VelCyl", "position": [-30, 0, 0], "rotation": [90, 0, 0],
     "scale": [1, 2, 1],
     "params": {"Radius": 6, "Height": 60, "Falloff Radius": 5, "Noise Type": "Turbulence",
                "Noise Space": "Gizmo", "Intensity": 70}}
  ],
  "maps": [
    {"name": "Inner", "type": "VelorinMap", "base": [0.1, 0.5, 0.9], "gizmo": [1, 1, 0],
     "gizmos": ["Pipe"]},
    {"name": "Field", "type": "VelorinMap", "base": [0.2, 0, 0], "gizmo map": "Inner",
     "gizmos": ["Ball", "Crate"]}
  ],
  "materials": [
    {"name": "Red", "type": "Standard", "diffuse": [0.8, 0.1, 0.1], "shininess": 0.4},
    {"name": "Mapped", "type": "Standard", "diffuse map": "Field", "opacity": 0.8},
    {"name": "Blend", "type": "Velorin",
     "slots": [{"name": "Floor", "material": "Red"},
               {"material": "Mapped", "gizmos": ["Ball", "Pipe"]},
               {"name": "Off", "material": "Red", "enabled": false, "gizmos": ["Crate"]},
               {"material": null, "gizmos": ["Crate"]}]}
  ],
  "objects": [
    {"shape": "plane", "size": [200, 200], "rotation": [5, 0, 0], "material": "Blend"},
    {"shape": "sphere", "position": [0, 0, 12], "radius": 12, "material": "Mapped"},
    {"shape": "box", "position": [40, 10, 6], "rotation": [0, 0, 30], "size": [12, 12, 12],
     "material": "Blend"},
    {"shape": "sphere", "position": [-30, 20, 8], "radius": 6}
  ]
})";

const char* const MAP_POINTS = "0 0 10\n5 3 18\n40 10 0\n35 22 4\n-30 0 0\n-30 15 2\n100 0 0\n";
const char* const MATERIAL_POINTS =
    "0 0 10 0 0 1\n5 3 18 1 0 0\n40 10 0 0 0 1\n35 22 4 0 1 1\n-30 0 0 0 0 1\n100 0 0 0 0 1\n";

class SavedScene : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileText(folder.Path("rich.json"), RICH_SCENE);
        ProgramRun run = RunVelorin(folder, "save rich.json -o rich.vsc");
        ASSERT_EQ(run.exitCode, 0) << run;
        ASSERT_EQ(run.err, "") << run;
    }
    /// Standard output of a command that must succeed.
    std::string Output(const std::string& arguments, const std::string& input = "") {
        ProgramRun run = RunVelorin(folder, arguments, input);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run;
        return run.out;
    }

    TempFolder folder;
};

TEST_F(SavedScene, EvaluatesToTheSameTextAsTheJson) {
    struct Eval {
        std::string arguments;
        const char* points;
    };
    const Eval evals[] = {{"--map Field", MAP_POINTS},
                          {"--map Inner", MAP_POINTS},
                          {"--map Field --time 160", MAP_POINTS},
                          {"--material Blend", MATERIAL_POINTS},
                          {"--material Mapped --time 0", MATERIAL_POINTS}};
    for (const Eval& e : evals) {
        std::string fromJson = Output("eval rich.json " + e.arguments, e.points);
        std::string fromFile = Output("eval rich.vsc " + e.arguments, e.points);
        EXPECT_FALSE(fromJson.empty()) << e.arguments;
        EXPECT_EQ(fromFile, fromJson) << e.arguments;
    }
}

// The files differ only in the scene named in their metadata.
TEST_F(SavedScene, RendersToTheSamePixelsAsTheJson) {
    for (std::string options : {"", " --time 160 --overlay", " -t 1 --width 40"}) {
        Output("render rich.json -q -o json.png" + options);
        Output("render rich.vsc -q -o file.png" + options);
        ReadImage fromJson = ReadImageBytes(ReadFileText(folder.Path("json.png")), "json.png");
        ReadImage fromFile = ReadImageBytes(ReadFileText(folder.Path("file.png")), "file.png");
        ASSERT_TRUE(fromJson.ok && fromFile.ok) << options << fromJson << fromFile;
        EXPECT_FALSE(fromJson.samples.empty()) << options;
        EXPECT_EQ(fromFile.samples, fromJson.samples) << options;
    }
}

TEST_F(SavedScene, SavesAgainToTheSameBytes) {
    Output("save rich.vsc -o again.vsc");
    EXPECT_EQ(ReadFileText(folder.Path("again.vsc")), ReadFileText(folder.Path("rich.vsc")));
}

TEST_F(SavedScene, IsToldApartFromJsonByContentNotByName) {
    ASSERT_EQ(std::rename(folder.Path("rich.vsc").c_str(), folder.Path("scene.json").c_str()), 0);
    ASSERT_EQ(std::rename(folder.Path("rich.json").c_str(), folder.Path("scene.vsc").c_str()), 0);
    EXPECT_EQ(Output("eval scene.json --map Field", MAP_POINTS),
              Output("eval scene.vsc --map Field", MAP_POINTS));
}

} // namespace
