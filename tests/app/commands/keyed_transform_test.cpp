// Keyed transforms: position, rotation and scale keys in a JSON scene go into the transform
// tracks of the gizmos' nodes and of the lights, so the map's samples and the shading follow
// them, and a saved scene file keeps them. (Renders: keyed_render_test.cpp.)
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A sphere gizmo that moves from x = -50 to x = 50 over frame 1 and grows to twice its size
// by frame 2; a box gizmo turned a quarter turn about Z by frame 1.
const char* const MOVING = R"({
  "gizmos": [{"name": "Ball", "type": "VelSphere",
              "position": [[0, [-50, 0, 0]], [160, [50, 0, 0]]],
              "scale": [[160, 1], [320, [2, 2, 2]]],
              "params": {"Start Radius": 10, "End Radius": 10}},
             {"name": "Slab", "type": "VelBox", "position": [0, 100, 0],
              "rotation": [[0, [0, 0, 0]], [160, [0, 0, 90]]],
              "params": {"Length": 80, "Width": 4, "Height": 4, "Falloff Radius": 0}}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball", "Slab"]}]
})";

// Points: the ball's path at -50, 50 and halfway; beside its end at 65 (inside only at double
// size); across the slab's middle and along it, which it covers before and after its turn.
const char* const POINTS = "-50 0 0\n50 0 0\n0 0 0\n65 0 0\n30 100 0\n0 130 0\n";

std::string Eval(TempFolder& folder, const std::string& scene, int time) {
    ProgramRun run =
        RunVelorin(folder, "eval " + scene + " --map Field --time " + std::to_string(time), POINTS);
    EXPECT_EQ(run.exitCode, 0) << run;
    return run.out;
}

/// The red channel of each output line: the map's weight there.
std::vector<float> Weights(const std::string& out) {
    std::vector<float> weights;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) weights.push_back(std::stof(line));
    return weights;
}

TEST(KeyedTransform, TheMapFollowsTheGizmosKeys) {
    TempFolder folder;
    WriteFileText(folder.Path("moving.json"), MOVING);
    std::vector<float> start = Weights(Eval(folder, "moving.json", 0));
    std::vector<float> frame1 = Weights(Eval(folder, "moving.json", 160));
    std::vector<float> frame2 = Weights(Eval(folder, "moving.json", 320));
    ASSERT_EQ(start.size(), 6u);
    EXPECT_EQ(start[0], 1.0f) << "at its first key";
    EXPECT_EQ(start[1], 0.0f);
    EXPECT_EQ(start[2], 0.0f);
    EXPECT_EQ(Weights(Eval(folder, "moving.json", 80))[2], 1.0f) << "halfway between the keys";
    EXPECT_EQ(frame1[0], 0.0f) << "moved away";
    EXPECT_EQ(frame1[1], 1.0f) << "at its second key";
    EXPECT_EQ(frame1[3], 0.0f) << "unit scale up to frame 1";
    EXPECT_EQ(frame2[3], 1.0f) << "twice the size at frame 2";
    EXPECT_EQ(start[4], 0.0f) << "across the slab before it turns";
    EXPECT_EQ(start[5], 1.0f);
    EXPECT_EQ(frame1[4], 1.0f) << "the slab has turned";
    EXPECT_EQ(frame1[5], 0.0f);
}

TEST(KeyedTransform, ASavedSceneFileKeepsTheKeys) {
    TempFolder folder;
    WriteFileText(folder.Path("moving.json"), MOVING);
    ASSERT_EQ(RunVelorin(folder, "save moving.json -o moving.vsc").exitCode, 0);
    for (int time : {0, 80, 160, 240, 320})
        EXPECT_EQ(Eval(folder, "moving.vsc", time), Eval(folder, "moving.json", time))
            << "time " << time;
}

TEST(KeyedTransform, BadKeysAreRefusedAtTheirPlace) {
    struct Case {
        const char* position;
        const char* says;
    } cases[] = {
        {"[[0, [1, 2, 3]], [0, [4, 5, 6]]]",
         "key times must increase (at /gizmos/0/position/1/0: expected a time after 0)"},
        {"[[0, [1, 2]]]", "(at /gizmos/0/position/0/1: expected an array of 3 numbers"},
        {"[[0]]", "not a key (at /gizmos/0/position/0: expected a key [time, value]"},
        {"[[0.5, [1, 2, 3]]]", "(at /gizmos/0/position/0/0:"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteFileText(
            folder.Path("bad.json"),
            std::string(R"({"gizmos": [{"name": "G", "type": "VelSphere", "position": )") +
                c.position + "}]}");
        ProgramRun run = RunVelorin(folder, "save bad.json -o bad.vsc");
        EXPECT_EQ(run.exitCode, 1) << c.position << "\n" << run;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.position << "\n" << run;
    }
}

TEST(KeyedSetup, ALightsKeysReachEvaluation) {
    TempFolder folder;
    WriteFileText(folder.Path("lit.json"), R"({
      "lights": [{"position": [[0, [0, 0, 100]], [160, [0, 0, -100]]]}],
      "materials": [{"name": "Grey", "type": "Standard", "diffuse": [0.5, 0.5, 0.5]}]
    })");
    auto eval = [&](int time) {
        ProgramRun run =
            RunVelorin(folder, "eval lit.json --material Grey --time " + std::to_string(time),
                       "0 0 0 0 0 1\n");
        EXPECT_EQ(run.exitCode, 0) << run;
        return std::stof(run.out);
    };
    EXPECT_GT(eval(0), 0.0f) << "lit from above";
    EXPECT_EQ(eval(160), 0.0f) << "the light has gone below";
}

} // namespace
