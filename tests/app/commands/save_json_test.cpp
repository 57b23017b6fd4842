// velorin save SCENE -o OUT.json: the JSON scene written reads back to the same scene (the
// same scene file, byte for byte, so the same numbers and pixels), writes every key the reader
// takes, and is written again unchanged.
#include "app/scene/json_scene_keys.h"
#include "tests/app/program_run.h"
#include "tests/app/rich_scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <span>
#include <string>

namespace {

// Keyed placement with angles that are no round number of radians, constants beside keys, and
// a three-way scale.
const char* const KEYED_PLACEMENT = R"({
  "time": 40,
  "gizmos": [{"name": "Drifter", "type": "VelBox",
              "position": [[0, [-50, 0.1, 0]], [160, [50, 0, 7.25]]],
              "rotation": [33.3, -71.9, 123.456],
              "scale": [[0, [1, 2, 3]], [320, 0.5]],
              "params": {"Length": [[0, 10], [80, 12.5], [240, 30]], "Falloff Radius": 4}},
             {"name": "Still", "type": "VelSphere", "rotation": [10, 20, 30], "scale": 0.3,
              "params": {"Start Radius": 5, "End Radius": 30}}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Still", "Drifter"]}],
  "objects": [{"shape": "plane", "size": [300, 300]}]
})";

struct Case {
    const char* name;
    /// An example's file name, or null for `text`.
    const char* example;
    const char* text;
    const char* evalArguments;
    const char* points;
};

const Case CASES[] = {
    {"Demo", "demo.json", nullptr, "--material Ground", "-80 30 0 0 0 1\n80 40 0 0 0 1\n"},
    {"NoiseStudy", "noise_study.json", nullptr, "--map Study", "0 0 0\n25 -10 3\n-60 40 0\n"},
    {"AnimatedGizmo", "animated_gizmo.json", nullptr, "--material Swept --time 200",
     "0 0 0 0 0 1\n20 5 0 0 0 1\n-40 0 10 1 0 0\n"},
    {"Rich", nullptr, RICH_SCENE, "--map Field --time 160", "0 0 10\n40 10 0\n-30 15 2\n"},
    {"KeyedPlacement", nullptr, KEYED_PLACEMENT, "--map Field --time 100",
     "0 0 0\n10 0 3\n-30 0 0\n"},
    {"ImageBlend", "image_blend.json", nullptr, "--map 'Moss over Stone'",
     "-40 30 0\n60 10 50\n150 -120 0\n"},
};

class SaveJson : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        source = c.example ? ExamplePath(c.example) : folder.Path("source.json");
        if (!c.example) WriteFileText(source, c.text);
        Run("save " + ShellQuoted(source) + " -o saved.json");
    }

    std::string Run(const std::string& arguments, const std::string& input = "") {
        ProgramRun run = RunVelorin(folder, arguments, input);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run;
        EXPECT_EQ(run.err, "") << arguments << "\n" << run;
        return run.out;
    }

    TempFolder folder;
    std::string source;
};

TEST_P(SaveJson, ReadsBackToTheSameSceneFile) {
    Run("save " + ShellQuoted(source) + " -o source.vsc");
    Run("save saved.json -o saved.vsc");
    EXPECT_EQ(ReadFileText(folder.Path("saved.vsc")), ReadFileText(folder.Path("source.vsc")));
}

TEST_P(SaveJson, EvaluatesToTheSameNumbers) {
    const Case& c = GetParam();
    std::string fromSource = Run("eval " + ShellQuoted(source) + " " + c.evalArguments, c.points);
    EXPECT_FALSE(fromSource.empty());
    EXPECT_EQ(Run(std::string("eval saved.json ") + c.evalArguments, c.points), fromSource);
}

TEST_P(SaveJson, IsWrittenAgainUnchanged) {
    Run("save saved.json -o again.json");
    Run("save saved.json -o saved.vsc");
    Run("save saved.vsc -o from_file.json");
    const std::string saved = ReadFileText(folder.Path("saved.json"));
    EXPECT_EQ(ReadFileText(folder.Path("again.json")), saved);
    EXPECT_EQ(ReadFileText(folder.Path("from_file.json")), saved);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SaveJson, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

std::set<std::string> KeysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

std::set<std::string> Table(std::span<const std::string_view> keys) {
    return {keys.begin(), keys.end()};
}

// The reader's tables are the one list of keys: a key the reader takes that the writer leaves
// out fails here.
TEST(SaveJsonKeys, EveryObjectHoldsEveryKeyOfItsTable) {
    using namespace json_scene;
    TempFolder folder;
    WriteFileText(folder.Path("rich.json"), RICH_SCENE);
    ProgramRun run = RunVelorin(folder, "save rich.json -o saved.json");
    ASSERT_EQ(run.exitCode, 0) << run;
    nlohmann::json scene = nlohmann::json::parse(ReadFileText(folder.Path("saved.json")));

    EXPECT_EQ(KeysOf(scene), Table(SCENE_KEYS));
    EXPECT_EQ(KeysOf(scene["camera"]), Table(CAMERA_KEYS));
    for (const auto& light : scene["lights"]) EXPECT_EQ(KeysOf(light), Table(LIGHT_KEYS));
    for (const auto& gizmo : scene["gizmos"]) {
        EXPECT_EQ(KeysOf(gizmo), Table(GIZMO_KEYS)) << gizmo;
        // Every parameter the gizmo describes, as `velorin params` lists them.
        for (const char* key :
             {"Intensity", "Bias", "Shell", "Noise Type", "Threshold", "Noise Space"})
            EXPECT_TRUE(gizmo["params"].contains(key)) << key << " of " << gizmo;
    }
    for (const auto& map : scene["maps"]) EXPECT_EQ(KeysOf(map), Table(MAP_KEYS));
    std::set<std::string> types;
    for (const auto& mtl : scene["materials"]) {
        types.insert(mtl["type"]);
        if (mtl["type"] == "Standard") {
            EXPECT_EQ(KeysOf(mtl), Table(STANDARD_KEYS));
            continue;
        }
        EXPECT_EQ(KeysOf(mtl), Table(BLEND_KEYS));
        for (const auto& slot : mtl["slots"]) EXPECT_EQ(KeysOf(slot), Table(SLOT_KEYS));
    }
    EXPECT_EQ(types.size(), 2u);
    std::set<std::string> shapes;
    for (const auto& object : scene["objects"]) {
        const std::string shape = object["shape"];
        shapes.insert(shape);
        using Keys = std::span<const std::string_view>;
        std::set<std::string> keys = Table(shape == PLANE_SHAPE ? Keys(PLANE_KEYS)
                                           : shape == BOX_SHAPE ? Keys(BOX_KEYS)
                                                                : Keys(SPHERE_KEYS));
        // An object without a material says nothing of it.
        if (!object.contains("material")) keys.erase("material");
        EXPECT_EQ(KeysOf(object), keys) << object;
    }
    EXPECT_EQ(shapes.size(), 3u);
}

} // namespace
