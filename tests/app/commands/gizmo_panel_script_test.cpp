// The gizmo rollups driven by scripts through velorin panel, as a user meets them in the demo
// scene: what is greyed, how High and Low (and a sphere's radii) keep in order, undo, time and
// animate mode, and the rollup following the gizmo edited. The dump says what the panel shows.
//
// The demo's gizmos: "Moss" a sphere, radii 25 and 80, turbulence, no shell; "Halo" a sphere,
// radii 4 and 15, no noise, a shell; "Moss Patch" a sphere, radii 15 and 55; "Rust" a box with
// regular noise, scaled, High 1, Low 0.35; "Band" a cylinder.
#include "tests/app/panel_dump.h"
#include "tests/app/program_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScriptCase {
    const char* name;
    const char* gizmo;
    const char* script;
    std::vector<Shown> shown;
    /// The titles of the pages, when the script changes them.
    std::vector<std::string> titles = {};
};

std::ostream& operator<<(std::ostream& os, const ScriptCase& c) {
    return os << "--gizmo " << c.gizmo << " with the script\n" << c.script;
}

// Sphere ids: Start 1100/1101, End 1102/1103, Shell 1007, Bias 1108/1109, None 1005,
// Regular 1000, Fractal 1001, Turbulence 1002, Levels 1110/1111, Phase 1112/1113,
// Size 1114/1115, World 1006, Gizmo 1008, Clamp 1003, Scale 1004, High 1116/1117,
// Low 1118/1119. Box: High 1033/1035, Low 1034/1036, Clamp 1031.
const ScriptCase CASES[] = {
    {"NoNoiseGreysTheNoiseSettings",
     "Halo",
     "",
     {{1111, "enabled", false},
      {1110, "enabled", false},
      {1113, "enabled", false},
      {1115, "enabled", false},
      {1117, "enabled", false},
      {1119, "enabled", false},
      {1003, "enabled", false},
      {1004, "enabled", false},
      {1006, "enabled", false},
      {1008, "enabled", false},
      {1109, "enabled", true}}},
    {"RegularNoiseWakesAllButLevels",
     "Halo",
     "click 1000\n",
     {{1111, "enabled", false},
      {1113, "enabled", true},
      {1115, "enabled", true},
      {1117, "enabled", true},
      {1119, "enabled", true},
      {1003, "enabled", true},
      {1008, "enabled", true}}},
    {"FractalNoiseWakesLevelsToo", "Halo", "click 1001\n", {{1111, "enabled", true}}},
    {"UncheckingShellGreysBiasAndKeepsIt",
     "Halo",
     "spin 1109 0.3\nclick 1007\n",
     {{1007, "checked", false}, {1109, "enabled", false}, {1109, "value", 0.3}}},
    {"HighDraggedBelowLowTakesLowDown",
     "Rust",
     "spin 1035 0.2\n",
     {{1035, "value", 0.2}, {1036, "value", 0.2}}},
    {"LowTypedAboveHighPushesHighUp",
     "Rust",
     "spin 1035 0.5\ntype 1034 0.8\n",
     {{1035, "value", 0.8}, {1036, "value", 0.8}, {1034, "text", "0.8"}}},
    {"OneUndoTakesBackTheEditAndItsCoupling",
     "Rust",
     "spin 1035 0.2\nundo\n",
     {{1035, "value", 1.0}, {1036, "value", 0.35}}},
    {"CouplingInAnimateModeKeysAtThePanelTime",
     "Rust",
     "time 1600\nanimate on\nspin 1035 0.2\nanimate off\ntime 0\n",
     {{1035, "value", 1.0}, {1036, "value", 0.35}}},
    {"CouplingInAnimateModeShowsAtItsTime",
     "Rust",
     "time 1600\nanimate on\nspin 1035 0.2\nanimate off\ntime 0\ntime 1600\n",
     {{1035, "value", 0.2}, {1036, "value", 0.2}}},
    {"StartRadiusDraggedPastEndTakesEndAlong",
     "Moss",
     "spin 1101 90\n",
     {{1101, "value", 90.0}, {1103, "value", 90.0}}},
    {"EndRadiusTypedInsideStartTakesStartAlong",
     "Moss",
     "type 1102 10\n",
     {{1101, "value", 10.0}, {1103, "value", 10.0}}},
    {"EnabledStatesFollowTheGizmoEdited",
     "Moss",
     "edit Halo\n",
     {{1111, "enabled", false}, {1113, "enabled", false}, {1109, "enabled", true}}},
    {"EnabledStatesFollowBackToTheFirst",
     "Moss",
     "edit Halo\nedit Moss\n",
     {{1111, "enabled", true}, {1113, "enabled", true}, {1109, "enabled", false}}},
    {"EnabledStatesFollowAnUndo",
     "Halo",
     "click 1002\nundo\n",
     {{1005, "checked", true}, {1111, "enabled", false}, {1113, "enabled", false}}},
    {"AnotherOfTheClassKeepsOneRollupWithItsValues",
     "Moss",
     "edit Moss Patch\n",
     {{1101, "value", 15.0}, {1103, "value", 55.0}},
     {"VelSphere Parameters", "About Velorin"}},
    {"AnotherClassReplacesTheRollups",
     "Moss",
     "edit Rust\n",
     {{1031, "checked", false}, {1035, "value", 1.0}},
     {"VelBox Parameters", "About Velorin"}},
};

class GizmoPanelScript : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Made()); }
    TempFolder folder;
};

const nlohmann::json* Control(const nlohmann::json& page, int id) {
    for (const nlohmann::json& c : page["controls"])
        if (c["id"] == id) return &c;
    return nullptr;
}

TEST_P(GizmoPanelScript, ShowsWhatTheActionsLeft) {
    const ScriptCase& c = GetParam();
    WriteFileText(folder.Path("script.txt"), c.script);
    ProgramRun run =
        RunVelorin(folder, "panel " + ShellQuoted(ExamplePath("demo.json")) + " --gizmo " +
                               ShellQuoted(c.gizmo) + " --script script.txt --dump");
    ASSERT_EQ(run.exitCode, 0) << c << run;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    ASSERT_FALSE(dump["pages"].empty()) << c;
    std::vector<std::string> titles;
    for (const nlohmann::json& page : dump["pages"]) titles.push_back(page["title"]);
    EXPECT_EQ(titles, c.titles.empty() ? titles : c.titles) << c;
    EXPECT_EQ(dump["pages"].back()["title"], "About Velorin") << c;
    EXPECT_EQ(dump["pages"].back()["closed"], true) << c << "the About page stays rolled up";
    const nlohmann::json& page = dump["pages"][0];
    for (const Shown& s : c.shown) {
        const nlohmann::json* control = Control(page, s.id);
        ASSERT_NE(control, nullptr) << c << "control " << s.id;
        const nlohmann::json& got = (*control)[s.field];
        if (s.value.is_number())
            EXPECT_NEAR(got.get<double>(), s.value.get<double>(), 1e-5)
                << c << "control " << s.id << " " << s.field;
        else
            EXPECT_EQ(got, s.value) << c << "control " << s.id << " " << s.field;
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, GizmoPanelScript, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
