// Bitmaps in scenes, through the program: a two by two picture made here, evaluated at its
// texel centres and between them as a map of its own, as the blend map's sub-maps and as the
// standard material's map; its path as the scene gives it and as save writes it; the faults
// of its JSON fields; and a scene file whose picture is gone.
#include "app/scene/json_scene_keys.h"
#include "tests/app/program_run.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The scene sits in scenes/, its picture in textures/: a path that resolved from the current
// folder (the test's folder) rather than the scene's would miss it.
const char* const SCENE = R"({
  "gizmos": [{"name": "Patch", "type": "VelSphere", "position": [110, 0, 10],
              "params": {"Start Radius": 30, "End Radius": 40}}],
  "maps": [
    {"name": "Quad", "type": "Bitmap", "file": "../textures/quad.png"},
    {"name": "Turned", "type": "Bitmap", "file": "../textures/quad.png", "plane": "XZ",
     "offset": [100, 0], "size": [100, 100], "tiling": [2, 2], "mirror": [true, false]},
    {"name": "Blend", "type": "VelorinMap", "base map": "Quad", "gizmo map": "Turned",
     "gizmos": ["Patch"]}
  ],
  "materials": [{"name": "Lit", "type": "Standard", "diffuse map": "Quad",
                 "self illumination": 1}]
}
)";

class BitmapScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path("scenes"));
        std::filesystem::create_directories(folder.Path("textures"));
        // Red and green on top, blue and white below: codes 0 and 255 are 0 and 1 in linear
        // light too, so the expected numbers are exact.
        const std::vector<unsigned char> codes = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
        std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(Picture());
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->open(Picture(), OIIO::ImageSpec(2, 2, 3, OIIO::TypeDesc::UINT8)));
        ASSERT_TRUE(out->write_image(OIIO::TypeDesc::UINT8, codes.data()));
        ASSERT_TRUE(out->close());
        WriteFileText(folder.Path("scenes/scene.json"), SCENE);
    }

    std::string Picture() const { return folder.Path("textures/quad.png"); }

    ProgramRun Velorin(const std::string& arguments, const std::string& input = "") {
        return RunVelorin(folder, arguments, input);
    }
    /// What a command that must succeed prints.
    std::string Run(const std::string& arguments, const std::string& input = "") {
        ProgramRun run = Velorin(arguments, input);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run;
        return run.out;
    }

    TempFolder folder;
};

struct PointCase {
    const char* what;
    const char* point;
    /// The first four numbers eval prints: r g b a for a map, r g b and the transparency's
    /// red for a material.
    const char* expected;
};

std::string FirstFour(const std::string& line) {
    std::istringstream words(line);
    std::string word, four;
    for (int i = 0; i < 4 && words >> word; ++i) four += (i ? " " : "") + word;
    return four;
}

void ExpectPoints(const std::string& output, const std::vector<PointCase>& cases) {
    std::istringstream lines(output);
    for (const PointCase& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << c.what << ": no line in\n" << output;
        EXPECT_EQ(FirstFour(line), c.expected) << c.what << " at " << c.point;
    }
}

std::string Points(const std::vector<PointCase>& cases) {
    std::string text;
    for (const PointCase& c : cases) text += std::string(c.point) + "\n";
    return text;
}

// The default projection: 100 x 100 on the XY plane about the origin, texel centres 25 either
// side of it.
const std::vector<PointCase> QUAD_POINTS = {
    {"top left centre", "-25 25 0", "1 0 0 1"},
    {"bottom right centre", "25 -25 9", "1 1 1 1"},
    {"half way along the top row", "0 25 0", "0.5 0.5 0 1"},
    {"a quarter of the way down the right column", "25 12.5 0", "0.25 1 0.25 1"},
    {"the next copy along", "75 -25 0", "0 0 1 1"},
};

TEST_F(BitmapScene, AMapOfItsOwnGivesTheTexelsAndTheirMixes) {
    ExpectPoints(Run("eval scenes/scene.json --map Quad", Points(QUAD_POINTS)), QUAD_POINTS);
}

TEST_F(BitmapScene, TheBlendMapsSubMapsAreBitmaps) {
    // Outside the gizmo the base (Quad); inside, Turned: on the XZ plane, U 12.5 past its
    // offset is s 1.25 with two copies across, the second turned over (so its right column),
    // and V 12.5 is t 1.25, the bottom row.
    const std::vector<PointCase> cases = {{"outside: the base", "-25 25 0", "1 0 0 1"},
                                          {"inside: mirrored copy", "112.5 0 12.5", "1 1 1 1"}};
    ExpectPoints(Run("eval scenes/scene.json --map Blend", Points(cases)), cases);
}

TEST_F(BitmapScene, TheStandardMaterialsMapIsABitmap) {
    const std::vector<PointCase> cases = {{"top left, unlit", "-25 25 0 0 0 1", "1 0 0 0"},
                                          {"between", "0 25 0 0 0 1", "0.5 0.5 0 0"}};
    ExpectPoints(Run("eval scenes/scene.json --material Lit", Points(cases)), cases);
}

TEST_F(BitmapScene, StandardInputTakesPathsFromTheCurrentFolder) {
    std::string scene = SCENE;
    for (std::size_t at; (at = scene.find("../textures")) != std::string::npos;)
        scene.replace(at, 11, "textures");
    ExpectPoints(Run("eval - --map Quad --points " + ShellQuoted(folder.Path("points.txt")),
                     (WriteFileText(folder.Path("points.txt"), Points(QUAD_POINTS)), scene)),
                 QUAD_POINTS);
}

TEST_F(BitmapScene, SaveKeepsTheBitmapsInJsonAndInSceneFiles) {
    const std::string fromJson = Run("eval scenes/scene.json --map Blend", Points(QUAD_POINTS));
    Run("save scenes/scene.json -o scenes/saved.json");
    Run("save scenes/scene.json -o scenes/scene.vsc");
    Run("save scenes/saved.json -o scenes/again.vsc");
    EXPECT_EQ(ReadFileText(folder.Path("scenes/again.vsc")),
              ReadFileText(folder.Path("scenes/scene.vsc")));
    for (const char* saved : {"scenes/saved.json", "scenes/scene.vsc"})
        EXPECT_EQ(Run(std::string("eval ") + saved + " --map Blend", Points(QUAD_POINTS)), fromJson)
            << saved;

    using namespace json_scene;
    nlohmann::json scene = nlohmann::json::parse(ReadFileText(folder.Path("scenes/saved.json")));
    const nlohmann::json& turned = scene["maps"][1];
    std::set<std::string> keys;
    for (const auto& [key, value] : turned.items()) keys.insert(key);
    EXPECT_EQ(keys, std::set<std::string>(BITMAP_KEYS.begin(), BITMAP_KEYS.end()));
    EXPECT_EQ(turned, nlohmann::json::parse(R"({"name": "Turned", "type": "Bitmap",
        "file": ")" + Picture() + R"(", "plane": "XZ", "offset": [100, 0],
        "size": [100, 100], "tiling": [2, 2], "mirror": [true, false]})"))
        << "outside the folder of the JSON the path is absolute";

    // Beside its picture's folder, the JSON names it relative to itself.
    Run("save scenes/scene.vsc -o beside.json");
    nlohmann::json beside = nlohmann::json::parse(ReadFileText(folder.Path("beside.json")));
    EXPECT_EQ(beside["maps"][0]["file"], "textures/quad.png");
}

TEST_F(BitmapScene, ASceneFileWhosePictureIsGoneIsRefusedUnlessLenient) {
    Run("save scenes/scene.json -o scenes/scene.vsc");
    std::filesystem::remove(Picture());
    auto lost = [this](const char* bitmap) {
        return "scenes/scene.vsc: bitmap \"" + std::string(bitmap) + "\": cannot read image " +
               Picture() + ": no such file (it shades black)\n";
    };
    ProgramRun refused = Velorin("render scenes/scene.vsc -q -o out.png");
    EXPECT_EQ(refused.exitCode, 1) << refused;
    EXPECT_EQ(refused.err, lost("Quad") + lost("Turned") +
                               "scenes/scene.vsc: the scene loses the objects above on load; "
                               "--lenient goes on without them\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.png")));

    ProgramRun lenient = Velorin("eval scenes/scene.vsc --map Quad --lenient", "-25 25 0\n");
    EXPECT_EQ(lenient.exitCode, 0) << lenient;
    EXPECT_EQ(FirstFour(lenient.out), "0 0 0 1");
    EXPECT_EQ(Velorin("render scenes/scene.vsc -q --lenient -o out.png").exitCode, 0);
}

struct FaultCase {
    const char* what;
    /// The Quad map's members after its name and type.
    const char* members;
    /// The message after "scene.json:LINE:COLUMN: ".
    const char* message;
};

class BitmapFault : public BitmapScene, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BitmapFault, IsToldAtItsField) {
    const FaultCase& c = GetParam();
    WriteFileText(folder.Path("scenes/fault.json"),
                  std::string("{\"maps\": [{\"name\": \"Quad\", \"type\": \"Bitmap\",\n  ") +
                      c.members + "}]}\n");
    ProgramRun run = Velorin("save scenes/fault.json -o out.vsc");
    EXPECT_EQ(run.exitCode, 1) << run;
    std::string message = c.message;
    for (std::size_t at; (at = message.find("FOLDER")) != std::string::npos;)
        message.replace(at, 6, folder.Path("scenes"));
    EXPECT_EQ(run.err, "scenes/fault.json:" + message + "\n") << c.what;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.vsc")));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BitmapFault,
    ::testing::Values(
        FaultCase{"MissingFile", R"("file": "gone.png")",
                  "2:11: cannot read image \"gone.png\" (FOLDER/gone.png): no such file (at "
                  "/maps/0/file: expected the path of an image file (PNG, OpenEXR, TIFF, "
                  "JPEG...), relative to the scene's folder or absolute)"},
        FaultCase{"NoFile", R"("plane": "XY")",
                  "1:11: missing key \"file\" (at /maps/0: expected a member \"file\")"},
        FaultCase{"UnknownPlane", R"("file": "../textures/quad.png", "plane": "XW")",
                  "2:44: unknown plane \"XW\" (at /maps/0/plane: expected one of \"XY\", "
                  "\"XZ\", \"YZ\")"},
        FaultCase{"ZeroSize", R"("file": "../textures/quad.png", "size": [0, 10])",
                  "2:44: not a positive number (at /maps/0/size/0: expected a number above 0)"},
        FaultCase{"ShortTiling", R"("file": "../textures/quad.png", "tiling": [2])",
                  "2:45: wrong length: found 1 elements (at /maps/0/tiling: expected an array "
                  "of 2 positive numbers)"},
        FaultCase{"MirrorNotASwitch", R"("file": "../textures/quad.png", "mirror": [1, 0])",
                  "2:46: wrong type: found a number (at /maps/0/mirror/0: expected a boolean)"},
        FaultCase{"AKeyOfTheBlendMap", R"("file": "../textures/quad.png", "gizmos": [])",
                  "2:35: unknown key \"gizmos\" (at /maps/0/gizmos: expected one of \"name\", "
                  "\"type\", \"file\", \"plane\", \"offset\", \"size\", \"tiling\", "
                  "\"mirror\")"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
