// Bad scenes, as JSON and as damaged scene files: every command that reads one fails with exit
// code 1, names the file and the place in it, and leaves no output file behind.
#include "host/core/chunk_io.h"
#include "host/core/iload.h"
#include "host/scenefile/scene_file.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct BadScene {
    const char* name;
    std::string text;
    std::string message; // the whole line on standard error
};

std::ostream& operator<<(std::ostream& os, const BadScene& c) {
    return os << c.name << ":\n" << c.text;
}

bool HasLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

/// The files in `folder` apart from the standard streams of the runs.
std::set<std::string> Files(const TempFolder& folder) {
    std::set<std::string> files;
    for (const std::string& name : folder.Entries())
        if (name != ".stdin" && name != ".stdout" && name != ".stderr") files.insert(name);
    return files;
}

/// Runs render, save and eval on the scene file `scene` in `folder` and checks that each
/// fails with `message` and writes nothing.
void ExpectEveryCommandRefuses(const TempFolder& folder, const std::string& scene,
                               const std::string& message) {
    const std::set<std::string> before = Files(folder);
    for (const std::string& command :
         {"render " + scene + " -q -o out.png", "save " + scene + " -o out.vsc",
          "eval " + scene + " --map Field"}) {
        ProgramRun run = RunVelorin(folder, command, "0 0 0\n");
        EXPECT_EQ(run.exitCode, 1) << command << "\n" << run;
        EXPECT_TRUE(HasLine(run.err, message)) << command << ": no line\n"
                                               << message << "\n"
                                               << run;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_EQ(Files(folder), before) << command << " left a file behind";
    }
}

class BadJsonScene : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadJsonScene, IsRefusedAtItsPlace) {
    const BadScene& c = GetParam();
    TempFolder folder;
    WriteFileText(folder.Path("scene.json"), c.text);
    ExpectEveryCommandRefuses(folder, "scene.json", c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadJsonScene,
    ::testing::Values(
        BadScene{"UnknownKey",
                 "{\n"
                 "  \"lights\": [{\"position\": [0, 0, 1], \"colour\": [1, 1, 1]}]\n"
                 "}\n",
                 "scene.json:2:38: unknown key \"colour\" (at /lights/0/colour: expected one of "
                 "\"position\", \"color\", \"multiplier\")"},
        BadScene{"WrongType",
                 "{\n"
                 "  \"gizmos\": [\n"
                 "    {\"name\": \"Ball\", \"type\": \"VelSphere\",\n"
                 "     \"params\": {\"Start Radius\": 10, \"Levels\": \"three\"}}\n"
                 "  ]\n"
                 "}\n",
                 "scene.json:4:47: wrong type: found a string (at /gizmos/0/params/Levels: "
                 "expected a number or a list of [time, value] keys)"},
        BadScene{"UnknownName",
                 "{\n"
                 "  \"materials\": [\n"
                 "    {\"name\": \"Red\", \"type\": \"Standard\"},\n"
                 "    {\"name\": \"Blend\", \"type\": \"Velorin\",\n"
                 "     \"slots\": [{\"material\": \"Red\"}, {\"material\": \"Grene\"}]}\n"
                 "  ]\n"
                 "}\n",
                 "scene.json:5:50: no material named \"Grene\" (at "
                 "/materials/1/slots/1/material: expected the name of a material, or null)"},
        BadScene{"PickedTwice",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ball\", \"type\": \"VelSphere\"}],\n"
                 "  \"maps\": [{\"name\": \"Field\", \"type\": \"VelorinMap\", \"gizmos\": "
                 "[\"Ball\", \"Ball\"]}]\n"
                 "}\n",
                 "scene.json:3:71: gizmo \"Ball\" is picked twice (at /maps/0/gizmos/1: "
                 "expected each gizmo once)"},
        BadScene{"PickedTwiceForOneSlot",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ball\", \"type\": \"VelSphere\"}],\n"
                 "  \"materials\": [{\"name\": \"Blend\", \"type\": \"Velorin\", \"slots\": [{},\n"
                 "                {\"gizmos\": [\"Ball\", \"Ball\"]}]}]\n"
                 "}\n",
                 "scene.json:4:37: gizmo \"Ball\" is picked twice (at "
                 "/materials/0/slots/1/gizmos/1: expected each gizmo once)"},
        BadScene{"TooFewSlots",
                 "{\n"
                 "  \"materials\": [{\"name\": \"Blend\", \"type\": \"Velorin\", \"slots\": "
                 "[{\"name\": \"Base\"}]}]\n"
                 "}\n",
                 "scene.json:2:63: too few slots: found 1 (at /materials/0/slots: expected an "
                 "array of 2 to 999 slots)"},
        BadScene{"BadNoiseType",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ball\", \"type\": \"VelSphere\", \"params\": "
                 "{\"Noise Type\": \"Wavy\"}}]\n"
                 "}\n",
                 "scene.json:2:77: unknown Noise Type \"Wavy\" (at /gizmos/0/params/Noise Type: "
                 "expected one of \"None\", \"Regular\", \"Fractal\", \"Turbulence\")"},
        BadScene{"ParameterOfAnotherKind",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Box\", \"type\": \"VelBox\", \"params\": "
                 "{\"End Radius\": 3}}]\n"
                 "}\n",
                 "scene.json:2:59: unknown key \"End Radius\" (at /gizmos/0/params/End Radius: "
                 "expected one of \"Length\", \"Width\", \"Height\", \"Falloff Radius\", "
                 "\"Intensity\", \"Bias\", \"Levels\", \"Phase\", \"Size\", \"High\", \"Low\", "
                 "\"Shell\", \"Noise Type\", \"Threshold\", \"Noise Space\")"},
        BadScene{"UnknownGizmo",
                 "{\n"
                 "  \"maps\": [{\"name\": \"Field\", \"type\": \"VelorinMap\", \"gizmos\": "
                 "[\"Nowhere\"]}]\n"
                 "}\n",
                 "scene.json:2:63: no gizmo named \"Nowhere\" (at /maps/0/gizmos/0: expected the "
                 "name of a gizmo)"},
        BadScene{"DuplicateName",
                 "{\n"
                 "  \"materials\": [{\"name\": \"Red\", \"type\": \"Standard\"},\n"
                 "                {\"name\": \"Red\", \"type\": \"Velorin\"}]\n"
                 "}\n",
                 "scene.json:3:26: a second material named \"Red\" (at /materials/1/name: "
                 "expected a name unique among the materials)"},
        BadScene{"MaterialInsideItself",
                 "{\n"
                 "  \"materials\": [{\"name\": \"Loop\", \"type\": \"Velorin\", \"slots\": "
                 "[{\"material\": \"Loop\"}, {}]}]\n"
                 "}\n",
                 "scene.json:2:76: material \"Loop\" would contain itself (at "
                 "/materials/0/slots/0/material: expected a material that does not use this "
                 "one)"},
        BadScene{"KeysOutOfOrder",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ball\", \"type\": \"VelSphere\",\n"
                 "              \"params\": {\"Phase\": [[0, 1], [160, 2], [80, 3]]}}]\n"
                 "}\n",
                 "scene.json:3:55: key times must increase (at /gizmos/0/params/Phase/2/0: "
                 "expected a time after 160)"},
        BadScene{"FieldOfView",
                 "{\n"
                 "  \"camera\": {\"fov\": 180, \"width\": 64}\n"
                 "}\n",
                 "scene.json:2:21: a field of view of 180 degrees (at /camera/fov: expected a "
                 "number above 0 and below 180)"},
        // The default target is the origin, so the position given is the one to blame.
        BadScene{"CameraAtItsTarget",
                 "{\n"
                 "  \"camera\": {\"up\": [0, 1, 0],\n"
                 "             \"position\": [0, 0, 0]}\n"
                 "}\n",
                 "scene.json:3:26: the target is at the camera's position (at /camera/position: "
                 "expected a target away from the position)"},
        // A scale of 1e-40 has an inverse beyond single precision, and the gizmo would stand
        // at its own size.
        BadScene{"ScaleWithoutInverse",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ball\", \"type\": \"VelSphere\", \"scale\": 1e-40}]\n"
                 "}\n",
                 "scene.json:2:61: the gizmo's transform has no inverse in single precision at "
                 "time 0 (at /gizmos/0/scale: expected a scale nearer 1)"},
        BadScene{"KeyedScaleWithoutInverse",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ball\", \"type\": \"VelSphere\",\n"
                 "              \"scale\": [[0, [1, 1, 1]], [160, [1, 1e-40, 1]]]}]\n"
                 "}\n",
                 "scene.json:3:47: the gizmo's transform has no inverse in single precision at "
                 "time 160 (at /gizmos/0/scale/1/1: expected a scale nearer 1)"},
        // Keys of objects, the camera and lights, each blamed at the key that is wrong.
        BadScene{"ObjectKeysOutOfOrder",
                 "{\"objects\": [{\"shape\": \"box\", \"position\": [[0, [0, 0, 0]], [0, [1, 1, "
                 "1]]]}]}\n",
                 "scene.json:1:61: key times must increase (at /objects/0/position/1/0: "
                 "expected a time after 0)"},
        BadScene{"ObjectScaleZeroAtAKey",
                 "{\"objects\": [{\"shape\": \"box\", \"scale\": [[0, 1], [160, [1, 0, 1]]]}]}\n",
                 "scene.json:1:55: a scale of 0 flattens the box (at /objects/0/scale/1/1: "
                 "expected a non-zero number or three)"},
        BadScene{"SphereOfThreeScales",
                 "{\"objects\": [{\"shape\": \"sphere\", \"scale\": [[0, [1, 2, 1]]]}]}\n",
                 "scene.json:1:48: a sphere's scale is one number, the same on every axis (at "
                 "/objects/0/scale/0/1: expected a number)"},
        BadScene{"ObjectScaleWithoutInverseAtAKey",
                 "{\"objects\": [{\"shape\": \"plane\", \"scale\": [[0, 1], [160, 1e-40]]}]}\n",
                 "scene.json:1:57: the plane's transform has no inverse in single precision "
                 "at time 160 (at /objects/0/scale/1/1: expected a scale nearer 1)"},
        BadScene{"ObjectScaledPastSinglePrecision",
                 "{\"objects\": [{\"shape\": \"box\", \"size\": [1e30, 1, 1],\n"
                 "              \"scale\": [[0, 1], [160, [1e10, 1, 1]]]}]}\n",
                 "scene.json:2:24: a box's sizes must be positive and finite when scaled at "
                 "time 160 (at /objects/0/scale)"},
        BadScene{"CameraOnItsTargetAtAKey",
                 "{\"camera\": {\"position\": [[0, [0, -100, 0]], [160, [0, 0, 0]]], \"target\": "
                 "[0, 0, 0]}}\n",
                 "scene.json:1:51: the target is at the camera's position at time 160 (at "
                 "/camera/position/1/1: expected a target away from the position)"},
        BadScene{"CameraLookingAlongItsUpAtAKey",
                 "{\"camera\": {\"position\": [0, -200, 0], \"up\": [[0, [0, 0, 1]], [160, [0, 1, "
                 "0]]]}}\n",
                 "scene.json:1:68: the up vector points along the view direction at time 160 "
                 "(at /camera/up/1/1: expected an up direction across the view)"},
        BadScene{"LightKeyOfTwoNumbers", "{\"lights\": [{\"position\": [[0, [1, 2]]]}]}\n",
                 "scene.json:1:31: wrong length: found 2 elements (at /lights/0/position/0/1: "
                 "expected an array of 3 numbers)"},
        BadScene{"CameraDirectionOverflows",
                 "{\n"
                 "  \"camera\": {\"position\": [-3e38, 0, 0], \"target\": [3e38, 0, 0]}\n"
                 "}\n",
                 "scene.json:2:51: the direction from the position to the target is too long for "
                 "single precision (at /camera/target: expected a target within 1e19 of the "
                 "position)"},
        // A NUL cut the name short, and the scene then claimed a second node of that name.
        BadScene{"ControlCharacterInAName",
                 "{\n"
                 "  \"gizmos\": [{\"name\": \"Ba\\u0000ll\", \"type\": \"VelSphere\"}]\n"
                 "}\n",
                 "scene.json:2:23: a control character (U+0000) in a name (at /gizmos/0/name: "
                 "expected a name of printable characters)"},
        BadScene{"ControlCharacterInASlotName",
                 "{\n"
                 "  \"materials\": [{\"name\": \"Blend\", \"type\": \"Velorin\",\n"
                 "                 \"slots\": [{}, {\"name\": \"a\\tb\"}]}]\n"
                 "}\n",
                 "scene.json:3:41: a control character (U+0009) in a name (at "
                 "/materials/0/slots/1/name: expected a name of printable characters)"},
        BadScene{"BadJson",
                 "{\n"
                 "  \"time\": 0,\n"
                 "  \"camera\": {\"fov\": 45,}\n"
                 "}\n",
                 "scene.json:3:24: syntax error while parsing object key - unexpected '}'; "
                 "expected string literal (at /camera)"}),
    [](const auto& info) { return std::string(info.param.name); });

const char* const GOOD_SCENE = R"({
  "gizmos": [{"name": "Ball", "type": "VelSphere", "params": {"End Radius": 30}}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball"]}],
  "materials": [{"name": "Lit", "type": "Standard", "diffuse map": "Field"}],
  "objects": [{"shape": "sphere", "radius": 5, "material": "Lit"}]
})";

/// A scene file saved by the program, for the tests to damage.
class DamagedSceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileText(folder.Path("good.json"), GOOD_SCENE);
        ProgramRun run = RunVelorin(folder, "save good.json -o good.vsc");
        ASSERT_EQ(run.exitCode, 0) << run;
        std::string text = ReadFileText(folder.Path("good.vsc"));
        bytes.assign(text.begin(), text.end());
        ASSERT_GT(bytes.size(), FILE_HEADER_SIZE);
    }
    void Write(const std::vector<unsigned char>& damaged) {
        WriteFileText(folder.Path("scene.vsc"), std::string(damaged.begin(), damaged.end()));
    }

    TempFolder folder;
    std::vector<unsigned char> bytes;
};

TEST_F(DamagedSceneFile, CutShortIsRefusedAtTheChunkThatRunsPastTheEnd) {
    // The first chunk starts right after the file header and holds the class table, which is
    // longer than what is left of the file.
    Write(std::vector<unsigned char>(bytes.begin(), bytes.begin() + FILE_HEADER_SIZE + 20));
    ExpectEveryCommandRefuses(folder, "scene.vsc",
                              "scene.vsc:8: chunk runs past the end of the file (is the file cut "
                              "short?)");
}

TEST_F(DamagedSceneFile, AnUnknownObjectShapeIsRefusedAtItsOffset) {
    // The application chunk holds the render objects, each chunk starting with its shape.
    MemoryLoad top(bytes, FILE_HEADER_SIZE);
    std::size_t shapeAt = 0;
    while (top.OpenChunk() == IO_OK && !shapeAt) {
        if (top.CurChunkID() == SCENE_APP_CHUNK) {
            while (top.OpenChunk() == IO_OK && !shapeAt) {
                if (top.CurChunkID() == 0x0140) shapeAt = top.CurrentOffset();
                top.CloseChunk();
            }
        }
        top.CloseChunk();
    }
    ASSERT_NE(shapeAt, 0u) << "no object chunk in the application data";
    std::vector<unsigned char> damaged = bytes;
    PutLE32(damaged.data() + shapeAt, 7);
    Write(damaged);
    ExpectEveryCommandRefuses(folder, "scene.vsc",
                              "scene.vsc:" + std::to_string(shapeAt) + ": unknown object shape 7");
}

TEST_F(DamagedSceneFile, AnotherVersionIsRefusedAtTheVersionWord) {
    std::vector<unsigned char> damaged = bytes;
    PutLE32(damaged.data() + 4, 7);
    Write(damaged);
    ExpectEveryCommandRefuses(
        folder, "scene.vsc",
        "scene.vsc:4: scene file version 7 is not supported (this host reads version 1)");
}

TEST(UnreadableScene, IsRefusedByName) {
    TempFolder folder;
    ExpectEveryCommandRefuses(folder, "missing.json",
                              "missing.json: cannot read the file: No such file or directory");
}

} // namespace

namespace {

// /dev/zero grew past 4 GB, and a 2 GB sparse file was read whole, before either failed: a
// scene past the limit is refused unread, and a device or a pipe is read only to the limit.
TEST(TooLargeScene, IsRefusedAtTheLimit) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    { std::ofstream sparse(folder.Path("sparse.json")); }
    std::filesystem::resize_file(folder.Path("sparse.json"), std::uintmax_t{2} << 30);
    ExpectEveryCommandRefuses(folder, "sparse.json",
                              "sparse.json: too large (limit 268435456 bytes)");
    ProgramRun run = RunVelorin(folder, "render /dev/zero -q -o out.png");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_EQ(run.err, "/dev/zero: too large (limit 268435456 bytes)\n") << run;
}

} // namespace

namespace {

// A file cut inside its 8-byte header was read as JSON and called a syntax error.
TEST_F(DamagedSceneFile, CutInsideTheHeaderIsACutShortSceneFile) {
    for (std::size_t size : {1u, 4u, FILE_HEADER_SIZE - 1}) {
        Write(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
        ExpectEveryCommandRefuses(folder, "scene.vsc",
                                  "scene.vsc:" + std::to_string(size) +
                                      ": the file is cut short in its 8-byte header");
    }
}

// A class table naming a class no module offers gave a warning and a render that exited 0.
TEST_F(DamagedSceneFile, LostObjectsFailUnlessLenient) {
    std::vector<unsigned char> damaged = bytes;
    const unsigned char mapId[] = {0x04, 0x38, 0x7E, 0x09, 0xFD, 0x39, 0xF7, 0x63};
    auto at = std::search(damaged.begin(), damaged.end(), std::begin(mapId), std::end(mapId));
    ASSERT_NE(at, damaged.end()) << "no blend map class in the class table";
    at[0] = 0x05;
    Write(damaged);
    const std::string lost = "scene.vsc: class \"VelorinMap\" (super class 0xc10, class id "
                             "(0x097e3805, 0x63f739fd)) is not available: 1 object left out";
    ExpectEveryCommandRefuses(folder, "scene.vsc", lost);
    ProgramRun refused = RunVelorin(folder, "render scene.vsc -q -o out.png");
    EXPECT_EQ(refused.err, lost + "\nscene.vsc: the scene loses the objects above on load; "
                                  "--lenient goes on without them\n")
        << refused;

    ProgramRun lenient = RunVelorin(folder, "render scene.vsc -q -o out.png --lenient");
    EXPECT_EQ(lenient.exitCode, 0) << lenient;
    EXPECT_EQ(lenient.err, "warning: " + lost + "\n") << lenient;
    EXPECT_TRUE(std::filesystem::exists(folder.Path("out.png")));
}

} // namespace

namespace {

// Among 100,000 maps, gizmos or fields a refusal printed them all on a line of a megabyte:
// every command that names the scene's own lists ten of them and counts the rest.
TEST(UnknownName, EveryCommandListsTenOfTheScenesNames) {
    std::string gizmos, maps;
    for (int i = 10; i < 35; ++i) {
        const std::string n = std::to_string(i);
        gizmos += std::string(i > 10 ? ", " : "") + "{\"name\": \"G" + n +
                  "\", \"type\": \"VelSphere\", \"params\": {\"End Radius\": 1}}";
        maps += std::string(i > 10 ? ", " : "") + "{\"name\": \"M" + n +
                "\", \"type\": \"VelorinMap\"}";
    }
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    WriteFileText(folder.Path("many.json"),
                  "{\"gizmos\": [" + gizmos + "],\n\"maps\": [" + maps + "]}\n");
    auto listed = [](const char* prefix) {
        std::string names;
        for (int i = 10; i < 20; ++i)
            names += std::string(i > 10 ? ", " : "") + "\"" + prefix + std::to_string(i) + "\"";
        return names + " and 15 more)";
    };
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"eval many.json --map Nothing",
         "many.json: no map named \"Nothing\" (the scene's maps: " + listed("M")},
        {"render many.json --field Nothing -q -o out.png",
         "many.json: no blend map or blend material slot \"Nothing\" (the scene's: " + listed("M")},
        {"slice many.json --field Nothing -o out.png",
         "many.json: no blend map or blend material slot \"Nothing\" (the scene's: " + listed("M")},
        {"panel many.json --gizmo Nobody",
         "many.json: no gizmo named \"Nobody\" (the scene's gizmos: " + listed("G")},
        {"panel many.json --map Nothing",
         "many.json: no map named \"Nothing\" (the scene's maps: " + listed("M")},
    };
    for (const auto& c : cases) {
        ProgramRun run = RunVelorin(folder, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run;
        EXPECT_EQ(run.err, c.message + "\n") << c.arguments << "\n" << run;
    }
}

} // namespace

namespace {

// A map took more gizmos than the 65,536 slots a scene file keeps, so save wrote a file that
// eval then refused: the gizmo past the last slot is refused where the map picks it.
TEST(SlotLimit, AMapPicksNoMoreGizmosThanAFileKeeps) {
    const int count = 65537;
    std::string gizmos, picked;
    for (int i = 0; i < count; ++i) {
        const std::string name = "\"G" + std::to_string(i) + "\"";
        gizmos += std::string(i ? ",\n" : "") + "{\"name\": " + name + ", \"type\": \"VelSphere\"}";
        picked += (i ? ", " : "") + name;
    }
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    WriteFileText(folder.Path("full.json"),
                  "{\"gizmos\": [\n" + gizmos + "],\n\"maps\": [{\"name\": \"Field\", " +
                      "\"type\": \"VelorinMap\", \"gizmos\": [" + picked + "]}]}\n");
    ProgramRun run = RunVelorin(folder, "save full.json -q -o full.vsc");
    EXPECT_EQ(run.exitCode, 1) << run.err.substr(0, 400);
    const std::string column = std::to_string(picked.rfind("\"G65536\"") + 1 +
                                              std::string("\"maps\": [{\"name\": \"Field\", "
                                                          "\"type\": \"VelorinMap\", \"gizmos\": [")
                                                  .size());
    EXPECT_EQ(run.err, "full.json:65539:" + column +
                           ": no slot left for \"G65536\" (at /maps/0/gizmos/65536: expected at "
                           "most 65536 gizmos, as many as a scene file keeps)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("full.vsc")));
}

} // namespace
