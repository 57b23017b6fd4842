// velorin panel: the command line, scripts read from a file or standard input, the outputs it
// writes, and a failure that writes none of them.
#include "tests/app/program_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The files a run starts with, besides the program's own standard streams.
const std::set<std::string> INPUTS = {"scene.json", "script.txt", ".stdin", ".stdout", ".stderr"};

class PanelCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        WriteFileText(folder.Path("scene.json"), ReadFileText(ExamplePath("demo.json")));
    }

    /// `velorin panel scene.json ARGUMENTS` with `script` in script.txt and `input` on
    /// standard input.
    ProgramRun Panel(const std::string& arguments, const std::string& script = "",
                     const std::string& input = "") {
        WriteFileText(folder.Path("script.txt"), script);
        return RunVelorin(folder, "panel scene.json " + arguments, input);
    }

    TempFolder folder;
};

struct FailureCase {
    const char* arguments;
    const char* script;
    const char* input;
    int exitCode;
    /// The first line of standard error.
    std::string error;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c) {
    return os << "panel scene.json " << c.arguments << " with script.txt\n"
              << c.script << "\nand standard input\n"
              << c.input;
}

TEST_F(PanelCommand, AFailureSaysWhereAndWritesNothing) {
    const FailureCase cases[] = {
        {"--gizmo Nobody", "", "", 1,
         "scene.json: no gizmo named \"Nobody\" (the scene's gizmos: \"Moss\", \"Moss Patch\", "
         "\"Rust\", \"Band\", \"Halo\")"},
        {"--material Moss", "", "", 1,
         "scene.json: no material named \"Moss\" (the scene's materials: \"Stone\", \"Moss "
         "Green\", \"Rust Red\", \"Ground\", \"Painted\")"},
        {"--map Nobody", "", "", 1,
         "scene.json: no map named \"Nobody\" (the scene's maps: \"Stripes\")"},
        {"", "", "", 2, "velorin: panel needs --gizmo NAME or --material NAME or --map NAME"},
        {"--gizmo Moss --map Stripes", "", "", 2, "velorin: --gizmo excludes --map"},
        {"--gizmo Moss --script script.txt", "# tidy up\n\nundo\n", "", 1,
         "script.txt:3: nothing to undo"},
        {"--gizmo Moss --script script.txt", "time 160\nclik 1001\n", "", 1,
         "script.txt:2: unknown action \"clik\" (click, type, spin, color, color-cancel, "
         "choose, scroll, pick, dialog, edit, time, animate, undo, redo, press, drag, release, "
         "release-cancel)"},
        {"--gizmo Moss --script -", "", "animate on\nclick 999\n", 1,
         "<stdin>:2: no control 999 in the panel"},
        {"--gizmo Moss --script -", "", "dialog ok 3\n", 1,
         "<stdin>:1: no dialog opened to take this answer (a dialog line goes before the action "
         "that opens the dialog)"},
        {"--gizmo Moss --script -", "", "pick Rust\n", 1,
         "<stdin>:1: no pick mode is in force to pick \"Rust\""},
        {"--gizmo Moss --script -", "", "edit Ghost\n", 1, "<stdin>:1: no node named \"Ghost\""},
        {"--gizmo Moss --script missing.txt", "", "", 1,
         "missing.txt: cannot read the file: No such file or directory"},
        {"--gizmo Moss --time soon", "", "", 2,
         "velorin: --time: Value soon is not a plain decimal number"},
    };
    for (const FailureCase& c : cases) {
        ProgramRun run = Panel(std::string(c.arguments) + " --dump -o panel.png --save out.vsc",
                               c.script, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c << run;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.error) << c << run;
        EXPECT_EQ(run.out, "") << c << run;
        EXPECT_EQ(folder.Entries(), INPUTS) << c << run;
    }
}

// An endless standard input grew until memory ran out and then ran as an empty script.
TEST_F(PanelCommand, AScriptOnStandardInputIsReadOnlyToTheLimit) {
    ProgramRun run =
        RunVelorinReading(folder, "panel scene.json --gizmo Moss --script - --dump", "/dev/zero");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_EQ(run.err, "<stdin>: too large (limit 268435456 bytes)\n") << run;
    EXPECT_EQ(run.out, "");
}

TEST_F(PanelCommand, WritesTheDumpThePictureAndTheSceneAsAsked) {
    ProgramRun run = Panel("--gizmo Moss --script script.txt --dump -o panel.png --save out.vsc",
                           "time 160\nanimate on\nanimate off\nedit Rust\n");
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(run.err, "");
    nlohmann::json dump = nlohmann::json::parse(run.out);
    EXPECT_TRUE(dump["pages"].is_array()) << run.out;
    EXPECT_EQ(dump["pickMode"], false);

    std::string png = ReadFileText(folder.Path("panel.png"));
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");

    ProgramRun eval = RunVelorin(folder, "eval out.vsc --map Stripes", "0 0 32\n");
    EXPECT_EQ(eval.exitCode, 0) << eval;
    ProgramRun fromJson = RunVelorin(folder, "eval scene.json --map Stripes", "0 0 32\n");
    EXPECT_EQ(eval.out, fromJson.out) << "nothing edited, nothing changed";
}

TEST_F(PanelCommand, WithoutOutputsItOnlyChecksTheScriptRuns) {
    ProgramRun run = Panel("--gizmo Halo --script script.txt", "# nothing to do\n");
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.Entries(), INPUTS);
}

} // namespace
