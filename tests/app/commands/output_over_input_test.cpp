// An output that is the same file as an input (the scene, or the module) is refused before
// anything is written: `render scene.json -o scene.json` replaced the scene with a picture.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct OverInput {
    const char* name;
    std::string arguments;
    std::string output; // as the message names it
    std::string input;
    /// The input is an image a scene names, which the message gives by its absolute path.
    bool inputInFolder = false;
};

std::ostream& operator<<(std::ostream& os, const OverInput& c) {
    return os << "velorin " << c.arguments;
}

// A ground painted with stone.png, which a blend map lays under the gizmo's colour.
const char* const TEXTURED_SCENE = R"({
  "gizmos": [{"name": "Ball", "type": "VelSphere", "params": {"End Radius": 10}}],
  "maps": [{"name": "Stone", "type": "Bitmap", "file": "stone.png"},
           {"name": "Field", "type": "VelorinMap", "base map": "Stone", "gizmos": ["Ball"]}],
  "materials": [{"name": "Ground", "type": "Standard", "diffuse map": "Field"}],
  "objects": [{"shape": "plane", "size": [60, 60], "material": "Ground"}]
})";

class OutputOverInput : public ::testing::TestWithParam<OverInput> {};

TEST_P(OutputOverInput, IsRefusedAndTheInputKept) {
    const OverInput& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string scene = ReadFileText(ExamplePath("demo.json"));
    WriteFileText(folder.Path("scene.json"), scene);
    std::filesystem::create_hard_link(folder.Path("scene.json"), folder.Path("twin.json"));
    std::filesystem::create_symlink("scene.json", folder.Path("link.json"));
    std::filesystem::copy_file(VELORIN_MODULE_PATH, folder.Path("module.dlt"));
    const std::string module = ReadFileText(folder.Path("module.dlt"));
    std::filesystem::copy_file(ExamplePath("textures/stone.png"), folder.Path("stone.png"));
    const std::string stone = ReadFileText(folder.Path("stone.png"));
    WriteFileText(folder.Path("textured.json"), TEXTURED_SCENE);

    ProgramRun run = RunVelorin(folder, c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c << "\n" << run;
    const std::string input = c.inputInFolder ? folder.Path(c.input) : c.input;
    EXPECT_EQ(run.err, c.output + ": the output is the same file as the input " + input + "\n")
        << c << "\n"
        << run;
    EXPECT_EQ(ReadFileText(folder.Path("scene.json")), scene) << c;
    EXPECT_EQ(ReadFileText(folder.Path("module.dlt")), module) << c;
    EXPECT_EQ(ReadFileText(folder.Path("stone.png")), stone) << c;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.json"))) << c;
    EXPECT_EQ(folder.Entries(),
              (std::set<std::string>{".stderr", ".stdin", ".stdout", "link.json", "module.dlt",
                                     "scene.json", "stone.png", "textured.json", "twin.json"}))
        << c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputOverInput,
    ::testing::Values(
        OverInput{"RenderOverItsScene", "render -q scene.json -o scene.json", "scene.json",
                  "scene.json"},
        OverInput{"RenderOverAHardLink", "render -q scene.json -o twin.json", "twin.json",
                  "scene.json"},
        OverInput{"SaveThroughASymbolicLink", "save link.json -o scene.json", "scene.json",
                  "link.json"},
        OverInput{"RenderOverTheModule", "render -q -o module.dlt --module module.dlt",
                  "module.dlt", "module.dlt"},
        OverInput{"SaveOverTheModule", "save scene.json -o module.dlt --module module.dlt",
                  "module.dlt", "module.dlt"},
        OverInput{"SliceOverItsScene", "slice scene.json --field Stripes -q -o twin.json",
                  "twin.json", "scene.json"},
        OverInput{"RenderOverATexture", "render -q textured.json -o stone.png", "stone.png",
                  "stone.png", true},
        OverInput{"SliceOverATexture", "slice textured.json --field Field -q -o stone.png",
                  "stone.png", "stone.png", true},
        OverInput{"SaveOverATexture", "save textured.json -o stone.png", "stone.png", "stone.png",
                  true},
        OverInput{"PanelPictureOverATexture", "panel textured.json --map Field -o stone.png",
                  "stone.png", "stone.png", true},
        OverInput{"PanelPictureOverItsScene", "panel scene.json --gizmo Moss -o twin.json",
                  "twin.json", "scene.json"},
        OverInput{"PanelSaveOverItsScript",
                  "panel scene.json --gizmo Moss --script module.dlt --save "
                  "module.dlt",
                  "module.dlt", "module.dlt"},
        OverInput{"PanelSaveOverTheModule",
                  "panel scene.json --gizmo Moss --save module.dlt --module "
                  "module.dlt",
                  "module.dlt", "module.dlt"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
