// The blend material's panel worked through `velorin panel --material` as a user works it, read
// back from the dump, and the saved scene that keeps what the script did for eval.
#include "tests/app/panel_dump.h"
#include "tests/app/program_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Control ids of the panel (resources/material_dialog_ids.h and host/ui/host_dialogs.h),
// written out so that a renumbered control shows up here as a changed contract.
enum MaterialPanelIds {
    PICK = 1002,
    REMOVE = 1010,
    NAME = 1020,
    SUB_MTL = 1030,
    ENABLED = 1040,
    LABEL = 1050,
    SET_NUMBER = 1060,
    COUNT = 1061,
    SCROLL = 1062,
    SWATCH = 1070,
    GIZMOS = 1080,
    STDMTL_DIFFUSE = 4010,
};

struct MaterialPanelCase {
    const char* name;
    const char* script;
    std::vector<std::string> pages;
    std::vector<Shown> shown;
    bool pickMode = false;
};

std::ostream& operator<<(std::ostream& os, const MaterialPanelCase& c) {
    return os << c.name << ": --material Ground with\n" << c.script;
}

const std::vector<std::string> BLEND_PAGES = {"Basic Parameters", "About Velorin"};
using Lines = std::vector<std::string>;

// Ground has three slots: Base (Stone), Moss (Moss Green, gizmos Moss and Moss Patch) and Rust
// (Rust Red, gizmo Rust) (examples/demo.json).
const MaterialPanelCase CASES[] = {
    {"OpensWithItsSlotsAndGizmos",
     "",
     BLEND_PAGES,
     {{COUNT, "text", "3"},
      {LABEL + 2, "text", "3:"},
      {LABEL + 3, "visible", false},
      {NAME + 1, "text", "Moss"},
      {SUB_MTL, "text", "Stone (Standard)"},
      {SWATCH + 1, "color", {18, 87, 10}},
      {ENABLED + 2, "checked", true},
      {GIZMOS + 1, "lines", Lines{"Moss", "Moss Patch"}},
      {GIZMOS, "lines", Lines{}},
      {REMOVE, "enabled", false},
      {SCROLL, "enabled", false}}},
    {"Pages",
     "dialog ok 12\nclick 1060\nscroll 1062 page-down",
     BLEND_PAGES,
     {{LABEL, "text", "6:"},
      {LABEL + 4, "text", "10:"},
      {SCROLL, "pos", 5},
      {SCROLL, "range", {0, 7}},
      {SCROLL, "enabled", true}}},
    {"Renames", "type 1021 Lichen", BLEND_PAGES, {{NAME + 1, "text", "Lichen"}}},
    {"Toggles", "click 1042", BLEND_PAGES, {{ENABLED + 2, "checked", false}}},
    {"Recolours", "color 1071 200 40 10", BLEND_PAGES, {{SWATCH + 1, "color", {200, 40, 10}}}},
    {"PicksAGizmo",
     "click 1002\npick Band",
     BLEND_PAGES,
     {{GIZMOS, "lines", Lines{"Band"}}, {PICK, "checked", false}, {REMOVE, "enabled", true}}},
    {"PickButtonStaysPressedWhileItsModeIsOn",
     "click 1002",
     BLEND_PAGES,
     {{PICK, "checked", true}},
     true},
    {"RemovesTheChosenGizmo",
     "choose 1081 1\nclick 1011",
     BLEND_PAGES,
     {{GIZMOS + 1, "lines", Lines{"Moss"}}}},
    {"SetsTheNumber",
     "dialog ok 7\nclick 1060",
     BLEND_PAGES,
     {{COUNT, "text", "7"}, {LABEL + 4, "text", "5:"}, {SCROLL, "enabled", true}}},
    {"AShrinkUndoneBringsTheSlotsBack",
     "dialog ok 2\nclick 1060\nundo",
     BLEND_PAGES,
     {{COUNT, "text", "3"}, {GIZMOS + 2, "lines", Lines{"Rust"}}}},
    {"OpensASubMaterial",
     "click 1030",
     {"Material Editor", "Standard Parameters"},
     {{STDMTL_DIFFUSE, "color", {56, 54, 51}}}},
    {"AndGoesBackToItsParent",
     "click 1030\ncolor 4010 0 0 255\nclick 4001",
     BLEND_PAGES,
     {{SWATCH, "color", {0, 0, 255}}}},
};

class MaterialPanel : public ::testing::TestWithParam<MaterialPanelCase> {};

TEST_P(MaterialPanel, ShowsWhatTheScriptDid) {
    const MaterialPanelCase& c = GetParam();
    TempFolder folder;
    ProgramRun run = RunVelorin(folder,
                                "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                    " --material Ground --script - --dump",
                                c.script);
    ASSERT_EQ(run.exitCode, 0) << c << "\n" << run;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    std::vector<std::string> pages;
    for (const nlohmann::json& page : dump["pages"]) pages.push_back(page["title"]);
    EXPECT_EQ(pages, c.pages) << c;
    if (c.pages == BLEND_PAGES) {
        EXPECT_EQ(dump["pages"][0]["dialog"], 102) << c;
        EXPECT_EQ(dump["pages"][1]["dialog"], 110) << c;
        EXPECT_EQ(dump["pages"][1]["closed"], true) << c;
    }
    EXPECT_EQ(dump["pickMode"], c.pickMode) << c;
    for (const Shown& s : c.shown)
        EXPECT_EQ(DumpControl(dump, s.id)[s.field], s.value) << c << "\ncontrol " << s.id;
}

INSTANTIATE_TEST_SUITE_P(Cases, MaterialPanel, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A point on the ground inside the Rust box, seen from above.
const std::string IN_RUST = "80 40 0 0 0 1\n";

class MaterialPanelSave : public ::testing::Test {
protected:
    /// Ground evaluated at IN_RUST in the scene the script saved.
    std::string EvalAfter(const std::string& script) {
        const std::string saved = "saved" + std::to_string(++runs) + ".vsc";
        ProgramRun edit = RunVelorin(
            folder, "panel " + demo + " --material Ground --script - --save " + saved, script);
        EXPECT_EQ(edit.exitCode, 0) << script << "\n" << edit;
        ProgramRun eval = RunVelorin(folder, "eval " + saved + " --material Ground", IN_RUST);
        EXPECT_EQ(eval.exitCode, 0) << eval;
        return eval.out;
    }

    TempFolder folder;
    const std::string demo = ShellQuoted(ExamplePath("demo.json"));
    int runs = 0;
};

TEST_F(MaterialPanelSave, TheSavedSceneKeepsWhatTheScriptDid) {
    ProgramRun before = RunVelorin(folder, "eval " + demo + " --material Ground", IN_RUST);
    ASSERT_EQ(before.exitCode, 0) << before;
    EXPECT_EQ(EvalAfter("# nothing\n"), before.out);
    const std::string off = EvalAfter("click 1042\n");
    EXPECT_NE(off, before.out) << "the rust slot switched off stops blending";
    EXPECT_EQ(EvalAfter("click 1042\nclick 1042\n"), before.out);
    EXPECT_NE(EvalAfter("click 1003\npick Rust\n"), before.out)
        << "Rust picked for Moss as well: moss shows over the rust";
    EXPECT_EQ(EvalAfter("dialog ok 2\nclick 1060\n"), off) << "the rust slot dropped";
    EXPECT_EQ(EvalAfter("dialog ok 2\nclick 1060\nundo\n"), before.out)
        << "a shrink undone shades exactly as before";
}

TEST(MaterialPanelExample, TheReadmesScriptRuns) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                            " --material Ground --dump --script " +
                                            ShellQuoted(ExamplePath("ground_panel.txt")));
    ASSERT_EQ(run.exitCode, 0) << run;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(DumpControl(dump, COUNT)["text"], "4");
    EXPECT_EQ(DumpControl(dump, NAME + 3)["text"], "Lichen");
    EXPECT_EQ(DumpControl(dump, SWATCH + 3)["color"], nlohmann::json({190, 170, 40}));
    EXPECT_EQ(DumpControl(dump, GIZMOS + 3)["lines"], nlohmann::json({"Moss Patch"}));
    EXPECT_EQ(DumpControl(dump, GIZMOS + 1)["lines"], nlohmann::json({"Moss"}));
    EXPECT_EQ(DumpControl(dump, ENABLED + 2)["checked"], false);
}

TEST(MaterialPanelErrors, AHiddenRowCannotBeUsedAndNothingIsWritten) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder,
                                "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                    " --material Ground --script - --dump -o panel.png",
                                "click 1043\n");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_EQ(run.err, "<stdin>:1: control 1043 is hidden\n");
    EXPECT_EQ(run.out, "");
}

} // namespace
