// The gizmo rollups worked through `velorin panel` as a user works them, read back from the
// dump: greying, the coupled spinners, re-pointing the panel to another gizmo, undo, animate
// mode, and a saved scene that keeps the edits.
#include "tests/app/panel_dump.h"
#include "tests/app/program_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Control ids of the rollups (resources/gizmo_dialog_ids.h), written out so that a renumbered
// control shows up here as a changed contract.
enum SphereIds {
    START_SPIN = 1101,
    END_SPIN = 1103,
    SHELL = 1007,
    BIAS_SPIN = 1109,
    NOISE_NONE = 1005,
    NOISE_TURBULENCE = 1002,
    LEVELS_SPIN = 1111,
    PHASE_SPIN = 1113,
    SIZE_SPIN = 1115,
    WORLD_SPACE = 1006,
    CLAMP = 1003,
    HIGH_SPIN = 1117,
};
enum BoxIds { BOX_HIGH_SPIN = 1035, BOX_LOW_SPIN = 1036 };
enum CylinderIds { CYL_RADIUS_SPIN = 1039 };

struct GizmoPanelCase {
    const char* name;
    const char* gizmo;
    const char* script;
    /// The title of the first page once the script has run.
    const char* page;
    std::vector<Shown> shown;
};

std::ostream& operator<<(std::ostream& os, const GizmoPanelCase& c) {
    return os << c.name << ": --gizmo " << c.gizmo << " with\n" << c.script;
}

// Moss is a sphere (Start 25, End 80, Turbulence noise, no shell); Halo a sphere with a shell;
// Rust a box with Regular noise, Scale threshold, Low 0.35 and High 1; Band a cylinder with no
// noise (examples/demo.json).
const GizmoPanelCase CASES[] = {
    {"ShellGreysBias",
     "Moss",
     "click 1007",
     "VelSphere Parameters",
     {{BIAS_SPIN, "enabled", true}, {SHELL, "checked", true}}},
    {"NoNoiseGreysTheNoiseSettings",
     "Moss",
     "click 1005",
     "VelSphere Parameters",
     {{LEVELS_SPIN, "enabled", false},
      {PHASE_SPIN, "enabled", false},
      {SIZE_SPIN, "enabled", false},
      {WORLD_SPACE, "enabled", false},
      {CLAMP, "enabled", false},
      {HIGH_SPIN, "enabled", false}}},
    {"RegularNoiseGreysOnlyLevels",
     "Moss",
     "click 1000",
     "VelSphere Parameters",
     {{LEVELS_SPIN, "enabled", false}, {PHASE_SPIN, "enabled", true}, {CLAMP, "enabled", true}}},
    {"GreyingFollowsAnUndo",
     "Moss",
     "click 1005\nundo",
     "VelSphere Parameters",
     {{NOISE_TURBULENCE, "checked", true}, {LEVELS_SPIN, "enabled", true}}},
    {"GreyingFollowsARedo",
     "Moss",
     "click 1005\nundo\nredo",
     "VelSphere Parameters",
     {{NOISE_NONE, "checked", true}, {LEVELS_SPIN, "enabled", false}}},
    {"GreyingFollowsTheGizmoThePanelSwitchesTo",
     "Halo",
     "edit Moss",
     "VelSphere Parameters",
     {{SHELL, "checked", false}, {BIAS_SPIN, "enabled", false}, {LEVELS_SPIN, "enabled", true}}},
    {"AndBack",
     "Moss",
     "edit Halo",
     "VelSphere Parameters",
     {{SHELL, "checked", true}, {BIAS_SPIN, "enabled", true}, {LEVELS_SPIN, "enabled", false}}},
    {"AnotherClassGetsItsOwnRollup",
     "Moss",
     "edit Band",
     "VelCyl Parameters",
     {{CYL_RADIUS_SPIN, "value", 45.0}}},
    {"ATypedEndRadiusTakesTheStartAlong",
     "Moss",
     "type 1102 10",
     "VelSphere Parameters",
     {{START_SPIN, "value", 10.0}, {END_SPIN, "value", 10.0}}},
    {"ADraggedStartRadiusPushesTheEndOut",
     "Moss",
     "spin 1101 90",
     "VelSphere Parameters",
     {{START_SPIN, "value", 90.0}, {END_SPIN, "value", 90.0}}},
    {"OneUndoTakesBothBack",
     "Moss",
     "type 1102 10\nundo",
     "VelSphere Parameters",
     {{START_SPIN, "value", 25.0}, {END_SPIN, "value", 80.0}}},
    {"ATypedHighTakesTheLowAlong",
     "Rust",
     "type 1033 0.2",
     "VelBox Parameters",
     {{BOX_HIGH_SPIN, "value", 0.2}, {BOX_LOW_SPIN, "value", 0.2}}},
    {"AndOneUndoTakesBothBack",
     "Rust",
     "type 1033 0.2\nundo",
     "VelBox Parameters",
     {{BOX_HIGH_SPIN, "value", 1.0}, {BOX_LOW_SPIN, "value", 0.35}}},
    {"AnimateModeKeysTheEditAtThePanelsTime",
     "Moss",
     "animate on\ntime 160\nspin 1103 100\nanimate off\ntime 0",
     "VelSphere Parameters",
     {{END_SPIN, "value", 80.0}}},
    {"TheKeyShowsAtItsTime",
     "Moss",
     "animate on\ntime 160\nspin 1103 100\ntime 160",
     "VelSphere Parameters",
     {{END_SPIN, "value", 100.0}}},
};

class GizmoPanel : public ::testing::TestWithParam<GizmoPanelCase> {};

TEST_P(GizmoPanel, ShowsWhatTheScriptDid) {
    const GizmoPanelCase& c = GetParam();
    TempFolder folder;
    ProgramRun run = RunVelorin(folder,
                                "panel " + ShellQuoted(ExamplePath("demo.json")) + " --gizmo " +
                                    c.gizmo + " --script - --dump",
                                c.script);
    ASSERT_EQ(run.exitCode, 0) << c << "\n" << run;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    ASSERT_EQ(dump["pages"].size(), 2u) << c << "\n" << run.out;
    EXPECT_EQ(dump["pages"][0]["title"], c.page) << c;
    EXPECT_EQ(dump["pages"][1]["title"], "About Velorin") << c;
    for (const Shown& s : c.shown)
        EXPECT_EQ(DumpControl(dump, s.id)[s.field], s.value) << c << "\ncontrol " << s.id;
}

INSTANTIATE_TEST_SUITE_P(Cases, GizmoPanel, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GizmoPanelExample, TheReadmesScriptRuns) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                            " --gizmo Moss --dump --script " +
                                            ShellQuoted(ExamplePath("moss_panel.txt")));
    ASSERT_EQ(run.exitCode, 0) << run;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(DumpControl(dump, SHELL)["checked"], true);
    EXPECT_EQ(DumpControl(dump, BIAS_SPIN)["value"], 0.7);
    EXPECT_EQ(DumpControl(dump, SIZE_SPIN)["value"], 12.0);
    EXPECT_EQ(DumpControl(dump, END_SPIN)["value"], 110.0);
}

TEST(GizmoPanelTime, ThePanelOpensAtTheTimeGivenAndFollowsTimeActions) {
    TempFolder folder;
    // Pulse's End Radius is keyed 30 at 0, 70 at 800 and 30 at 1600.
    const std::string open =
        "panel " + ShellQuoted(ExamplePath("animated_gizmo.json")) + " --gizmo Pulse --dump";
    const std::pair<std::string, double> cases[] = {
        {"", 30.0},
        {" --time 800", 70.0},
        {" --time 800 --script -", 30.0},
    };
    for (const auto& [arguments, endRadius] : cases) {
        ProgramRun run = RunVelorin(folder, open + arguments, "time 1600\n");
        ASSERT_EQ(run.exitCode, 0) << arguments << "\n" << run;
        EXPECT_EQ(DumpControl(nlohmann::json::parse(run.out), END_SPIN)["value"], endRadius)
            << arguments;
    }
}

TEST(GizmoPanelErrors, AGreyedControlCannotBeUsedAndNothingIsWritten) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder,
                                "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                    " --gizmo Moss --script - --dump -o panel.png --save out.vsc",
                                "spin 1101 30\n\nspin 1109 0.7\n");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_EQ(run.err, "<stdin>:3: control 1109 is disabled\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{".stdin", ".stdout", ".stderr"}));
}

TEST(GizmoPanelSave, TheSavedSceneKeepsTheEditsForEval) {
    TempFolder folder;
    const std::string demo = ShellQuoted(ExamplePath("demo.json"));
    // A point 12 units from Halo's centre: outside its End Radius of 15 once it is 10.
    const std::string point = "-12 -12 46\n";
    ProgramRun before = RunVelorin(folder, "eval " + demo + " --map Stripes", point);
    ASSERT_EQ(before.exitCode, 0) << before;

    ProgramRun edit = RunVelorin(
        folder, "panel " + demo + " --gizmo Halo --script - --save edited.vsc", "type 1102 10\n");
    ASSERT_EQ(edit.exitCode, 0) << edit;
    ProgramRun after = RunVelorin(folder, "eval edited.vsc --map Stripes", point);
    ASSERT_EQ(after.exitCode, 0) << after;
    EXPECT_NE(after.out, before.out) << "the edit reached the saved scene";

    ProgramRun undone =
        RunVelorin(folder, "panel " + demo + " --gizmo Halo --script - --save undone.vsc",
                   "type 1102 10\nundo\n");
    ASSERT_EQ(undone.exitCode, 0) << undone;
    EXPECT_EQ(RunVelorin(folder, "eval undone.vsc --map Stripes", point).out, before.out)
        << "and so did its undo";
}

} // namespace
