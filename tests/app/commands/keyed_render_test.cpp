// Renders of keyed render objects, lights and cameras: at any time as the scene stands then,
// outlines included, the same from the scene saved as a scene file or as JSON, and a camera
// that meets its target between sound keys refused at that time.
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A camera that moves in and down, a light that crosses over, a box that slides and turns
// (scaled along its Y), a sphere that doubles, all over frame 1, and a gizmo for the overlay.
const char* const KEYED_SCENE = R"({
  "camera": {"position": [[0, [0, -200, 80]], [160, [0, -120, 40]]], "target": [0, 0, 0],
             "width": 48, "height": 36},
  "lights": [{"position": [[0, [100, -100, 200]], [160, [-100, -100, 200]]]}],
  "gizmos": [{"name": "Ball", "type": "VelSphere", "params": {"End Radius": 30}}],
  "objects": [{"shape": "plane", "size": [400, 400]},
              {"shape": "box", "position": [[0, [-40, 0, 10]], [160, [40, 0, 10]]],
               "rotation": [[0, [0, 0, 0]], [160, [0, 0, 90]]], "scale": [1, 2, 1],
               "size": [20, 10, 20]},
              {"shape": "sphere", "position": [0, 40, 20], "scale": [[0, 1], [160, 2]],
               "radius": 10}]
})";

/// The keyed scene as it stands halfway, at time 80, and after its last keys.
const char* const HALFWAY_SCENE = R"({
  "camera": {"position": [0, -160, 60], "target": [0, 0, 0], "width": 48, "height": 36},
  "lights": [{"position": [0, -100, 200]}],
  "gizmos": [{"name": "Ball", "type": "VelSphere", "params": {"End Radius": 30}}],
  "objects": [{"shape": "plane", "size": [400, 400]},
              {"shape": "box", "position": [0, 0, 10], "rotation": [0, 0, 45], "size": [20, 20, 20]},
              {"shape": "sphere", "position": [0, 40, 20], "radius": 15}]
})";
const char* const LAST_SCENE = R"({
  "camera": {"position": [0, -120, 40], "target": [0, 0, 0], "width": 48, "height": 36},
  "lights": [{"position": [-100, -100, 200]}],
  "gizmos": [{"name": "Ball", "type": "VelSphere", "params": {"End Radius": 30}}],
  "objects": [{"shape": "plane", "size": [400, 400]},
              {"shape": "box", "position": [40, 0, 10], "rotation": [0, 0, 90], "size": [20, 20, 20]},
              {"shape": "sphere", "position": [0, 40, 20], "radius": 20}]
})";

/// The pixels `scene` renders to at `time`, with the gizmos' outlines over them.
std::vector<float> Pixels(TempFolder& folder, const std::string& scene, int time) {
    ProgramRun run = RunVelorin(folder, "render " + scene + " --overlay -q -o out.png --time " +
                                            std::to_string(time));
    EXPECT_EQ(run.exitCode, 0) << run;
    ReadImage image = ReadImageBytes(ReadFileText(folder.Path("out.png")), "out.png");
    EXPECT_TRUE(image.ok) << image;
    return image.samples;
}

TEST(KeyedSetup, RendersAtATimeAsTheSceneStandsThen) {
    TempFolder folder;
    WriteFileText(folder.Path("keyed.json"), KEYED_SCENE);
    WriteFileText(folder.Path("halfway.json"), HALFWAY_SCENE);
    WriteFileText(folder.Path("last.json"), LAST_SCENE);
    struct Case {
        int time;
        const char* still;
    } cases[] = {{80, "halfway.json"}, {160, "last.json"}, {400, "last.json"}};
    for (const Case& c : cases)
        EXPECT_EQ(Pixels(folder, "keyed.json", c.time), Pixels(folder, c.still, 0))
            << "time " << c.time;
    EXPECT_NE(Pixels(folder, "keyed.json", 0), Pixels(folder, "keyed.json", 160));
}

TEST(KeyedSetup, SavedScenesKeepTheKeys) {
    TempFolder folder;
    WriteFileText(folder.Path("keyed.json"), KEYED_SCENE);
    for (const char* saved : {"saved.vsc", "saved.json"}) {
        ASSERT_EQ(RunVelorin(folder, std::string("save keyed.json -o ") + saved).exitCode, 0);
        for (int time : {0, 80, 160})
            EXPECT_EQ(Pixels(folder, saved, time), Pixels(folder, "keyed.json", time))
                << saved << " at time " << time;
    }
    // Written again, from JSON and from the scene file, the keys come out as the same numbers.
    ASSERT_EQ(RunVelorin(folder, "save saved.json -o again.json").exitCode, 0);
    ASSERT_EQ(RunVelorin(folder, "save saved.vsc -o from_file.json").exitCode, 0);
    const std::string written = ReadFileText(folder.Path("saved.json"));
    EXPECT_EQ(ReadFileText(folder.Path("again.json")), written);
    EXPECT_EQ(ReadFileText(folder.Path("from_file.json")), written);
    EXPECT_NE(written.find("[160, [0, 0, 90]]"), std::string::npos)
        << "the turn in whole degrees" << written;
}

TEST(KeyedSetup, ACameraOnItsTargetBetweenKeysStopsTheRenderAtThatTime) {
    TempFolder folder;
    // Sound at both keys, the camera passes through its target halfway.
    WriteFileText(folder.Path("through.json"), R"({
      "camera": {"position": [[0, [0, -100, 0]], [160, [0, 100, 0]]], "target": [0, 0, 0],
                 "width": 8, "height": 6}
    })");
    ProgramRun run = RunVelorin(folder, "render through.json -q -o out.png --time 80");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_EQ(run.err, "through.json: the camera at time 80: the target is at the camera's "
                       "position (expected a target away from the position)\n")
        << run;
    EXPECT_EQ(RunVelorin(folder, "render through.json -q -o out.png --time 40").exitCode, 0);

    // In a range, the frame where it happens stops the range and is named.
    WriteFileText(folder.Path("frames.json"), R"({
      "camera": {"position": [[0, [0, -100, 0]], [320, [0, 100, 0]]], "target": [0, 0, 0],
                 "width": 8, "height": 6}
    })");
    run = RunVelorin(folder, "render frames.json -q --frames 0:2 -o f.#.png");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_NE(run.err.find("Frame 1 (2 of 3): frames.json: the camera at time 160: "),
              std::string::npos)
        << run;
    const std::set<std::string> entries = folder.Entries();
    EXPECT_TRUE(entries.contains("f.0.png")) << "the frame before was written";
    EXPECT_FALSE(entries.contains("f.2.png")) << "the range stopped";
}

} // namespace
