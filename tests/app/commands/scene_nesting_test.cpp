// Maps inside maps as deep as a scene may nest them: the program takes a JSON scene at the
// limit, saves it, and reads the file back; one level more is refused where it starts.
#include "host/scenefile/scene_reader.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A map saved in a scene file adds its output stage and that stage's block below it, and a
// gizmo its node, object and block: three levels beyond the maps themselves.
constexpr int MAX_NESTING = MAX_REFERENCE_DEPTH - 3;

// Maps m0 to m<count - 1>, each the gizmo-side map of the one before, one map a line.
std::string MapChain(int count) {
    std::string json = "{\"maps\": [\n";
    for (int k = 0; k < count; ++k) {
        json += "  {\"name\": \"m" + std::to_string(k) + "\", \"type\": \"VelorinMap\"";
        if (k + 1 < count) json += ", \"gizmo map\": \"m" + std::to_string(k + 1) + "\"";
        json += k + 1 < count ? "},\n" : "}\n";
    }
    return json + "]}\n";
}

TEST(SceneNesting, MapsAtTheLimitSaveAndReadBack) {
    TempFolder folder;
    // The outermost map holds MAX_NESTING maps inside it.
    WriteFileText(folder.Path("chain.json"), MapChain(MAX_NESTING + 1));
    ProgramRun json = RunVelorin(folder, "eval chain.json --map m0", "0 0 0\n");
    ASSERT_EQ(json.exitCode, 0) << json;
    ProgramRun save = RunVelorin(folder, "save chain.json -o chain.vsc");
    ASSERT_EQ(save.exitCode, 0) << save;
    ProgramRun file = RunVelorin(folder, "eval chain.vsc --map m0", "0 0 0\n");
    ASSERT_EQ(file.exitCode, 0) << file;
    EXPECT_EQ(file.out, json.out);
}

TEST(SceneNesting, OneMapMoreIsRefusedAtTheOutermost) {
    TempFolder folder;
    WriteFileText(folder.Path("chain.json"), MapChain(MAX_NESTING + 2));
    ProgramRun run = RunVelorin(folder, "eval chain.json --map m0", "0 0 0\n");
    EXPECT_EQ(run.exitCode, 1) << run;
    // Line 2 holds m0; its "gizmo map" value starts at column 53.
    EXPECT_NE(run.err.find("chain.json:2:53: maps and materials nested " +
                           std::to_string(MAX_NESTING + 1) +
                           " deep inside one another (at /maps/0/gizmo map: expected at most " +
                           std::to_string(MAX_NESTING) + ")"),
              std::string::npos)
        << run;
    EXPECT_EQ(run.out, "");
}

} // namespace
