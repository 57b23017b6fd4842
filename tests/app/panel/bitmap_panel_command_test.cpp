// velorin panel --map on a bitmap: the host's own page shows the image file and the projection,
// a script edits it as a user would (one undo step an edit), and the scene saved afterwards
// holds the edits; the blend map's sub-map button opens the same page.
#include "tests/app/program_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Scene() {
    return R"({
  "maps": [
    {"name": "Stone", "type": "Bitmap", "file": ")" +
           ExamplePath("textures/stone.png") + R"(", "size": [120, 80], "tiling": [2, 1]},
    {"name": "Mix", "type": "VelorinMap", "base map": "Stone"}
  ]
})";
}

/// The control `id` of the dump's page titled `title`; null when there is none.
const nlohmann::json* Control(const nlohmann::json& dump, const std::string& title, int id) {
    for (const auto& page : dump["pages"])
        if (page["title"] == title)
            for (const auto& control : page["controls"])
                if (control["id"] == id) return &control;
    return nullptr;
}

class BitmapPanelCommand : public ::testing::Test {
protected:
    void SetUp() override { WriteFileText(folder.Path("scene.json"), Scene()); }

    nlohmann::json Panel(const std::string& map, const std::string& script) {
        ProgramRun run = RunVelorin(
            folder, "panel scene.json --map " + map + " --script - --dump --save out.json", script);
        EXPECT_EQ(run.exitCode, 0) << script << run;
        return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
    }
    nlohmann::json SavedStone() {
        return nlohmann::json::parse(ReadFileText(folder.Path("out.json")))["maps"][0];
    }

    TempFolder folder;
};

TEST_F(BitmapPanelCommand, ShowsTheFileAndTheProjection) {
    nlohmann::json dump = Panel("Stone", "");
    const nlohmann::json* file = Control(dump, "Bitmap Parameters", 4040);
    ASSERT_NE(file, nullptr) << dump;
    EXPECT_EQ((*file)["text"], ExamplePath("textures/stone.png"));
    const std::pair<int, double> spinners[] = {{4042, 0}, {4046, 120}, {4048, 80}, {4050, 2}};
    for (auto [id, value] : spinners) {
        const nlohmann::json* spinner = Control(dump, "Bitmap Parameters", id);
        ASSERT_NE(spinner, nullptr) << id;
        EXPECT_EQ((*spinner)["value"], value) << id;
    }
    EXPECT_EQ((*Control(dump, "Bitmap Parameters", 4055))["checked"], true) << "plane XY";
}

TEST_F(BitmapPanelCommand, EditsAreSavedAndUndoneOneAtATime) {
    Panel("Stone", "type 4041 -30\nspin 4052 4\nclick 4053\nclick 4057\nclick 4056\nundo\n");
    EXPECT_EQ(SavedStone(), nlohmann::json::parse(R"({"name": "Stone", "type": "Bitmap",
        "file": ")" + ExamplePath("textures/stone.png") + R"(", "plane": "YZ",
        "offset": [-30, 0], "size": [120, 80], "tiling": [2, 4], "mirror": [true, false]})"))
        << "the undo takes back XZ, leaving YZ";
}

TEST_F(BitmapPanelCommand, TheBlendMapsSubMapButtonOpensIt) {
    nlohmann::json dump = Panel("Mix", "click 1051\n");
    const nlohmann::json* file = Control(dump, "Bitmap Parameters", 4040);
    ASSERT_NE(file, nullptr) << dump;
    EXPECT_EQ((*file)["text"], ExamplePath("textures/stone.png"));
}

} // namespace
