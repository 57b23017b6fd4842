// velorin save: a scene file read back gives exactly the numbers and pixels of the JSON scene
// it was saved from, whichever command reads it.
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"
#include "tests/app/rich_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
