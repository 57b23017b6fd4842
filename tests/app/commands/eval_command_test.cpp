// velorin eval: values of a map and of a blend material at points where the design's formulas
// give them exactly, through the built program and module.
#include "host/math/point3.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One sphere gizmo, Start Radius 10 and End Radius 30, at the origin: its weight is 1 up to
// distance 10, 1 - smoothstep(10, 30, d) between, 0 from 30 on. At d = 15, u = 0.25 and the
// weight is 1 - 0.0625 * 2.5 = 0.84375; at d = 20 it is 0.5. All of these are exact in single
// precision. The map mixes black into white by the weight, so its grey level and mono are the
// weight itself. The material mixes a self-illuminated green (slot 1, the sphere's) over a
// self-illuminated red base, so red is 1 - w and green is w; the green is a quarter opaque, so
// its transparency 0.75 comes in with w as well.
const char* const FIELD_SCENE = R"({
  "gizmos": [{"name": "Ball", "type": "VelSphere",
              "params": {"Start Radius": 10, "End Radius": [[0, 30], [160, 50]]}}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball"]}],
  "materials": [
    {"name": "Red", "type": "Standard", "diffuse": [1, 0, 0], "self illumination": 1},
    {"name": "Blend", "type": "Velorin",
     "slots": [{"material": "Red"}, {"material": "Green", "gizmos": ["Ball"]}]},
    {"name": "Green", "type": "Standard", "diffuse": [0, 1, 0], "self illumination": 1,
     "opacity": 0.25}
  ]
})";

struct EvalCase {
    const char* name;
    std::string arguments;
    std::string points;
    /// What goes to standard output, and for a failing run (exit code 1) the line on
    /// standard error that names the fault; "" for a run that succeeds.
    std::string out;
    std::string errorLine = {};
};

std::ostream& operator<<(std::ostream& os, const EvalCase& c) {
    return os << c.arguments << " with points\n" << c.points;
}

class EvalCommand : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvalCommand, PrintsTheValuesTheFormulasGiveOrSaysWhatIsWrong) {
    const EvalCase& c = GetParam();
    TempFolder folder;
    WriteFileText(folder.Path("field.json"), FIELD_SCENE);
    ProgramRun run = RunVelorin(folder, "eval field.json " + c.arguments, c.points);
    EXPECT_EQ(run.exitCode, c.errorLine.empty() ? 0 : 1) << c << run;
    EXPECT_EQ(run.out, c.out) << c << run;
    if (!c.errorLine.empty()) {
        EXPECT_NE(("\n" + run.err).find("\n" + c.errorLine + "\n"), std::string::npos) << c << run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvalCommand,
    ::testing::Values(
        EvalCase{"BlankAndCommentLinesAreSkipped", "--map Field",
                 "# centre\n\n   \n0 0 0\n  # far\n40 0 0\n", "1 1 1 1 1 0 0 0\n0 0 0 1 0 0 0 0\n"},
        EvalCase{"MaterialMixesItsSlotsByTheWeight", "--material Blend",
                 "0 0 0 0 0 1\n0 15 0 0 1 0\n0 0 20 0 0 1\n40 0 0 1 0 0\n",
                 "0 1 0 0.75 0.75 0.75\n"
                 "0.15625 0.84375 0 0.6328125 0.6328125 0.6328125\n"
                 "0.5 0.5 0 0.375 0.375 0.375\n"
                 "1 0 0 0 0 0\n"},
        // At time 160 the End Radius is 50: at d = 40, u = 0.75 and w = 1 - 0.84375.
        EvalCase{"TimeMovesTheAnimation", "--material Blend --time 160", "40 0 0 0 0 1\n",
                 "0.84375 0.15625 0 0.1171875 0.1171875 0.1171875\n"},
        // The lines before a bad one are answered.
        EvalCase{"WordsInAPointLine", "--map Field", "0 0 0\n# fine\n1 two 3\n",
                 "1 1 1 1 1 0 0 0\n", "<stdin>:3: expected 3 numbers (x y z)"},
        EvalCase{"TooFewNumbers", "--material Blend", "1 2 3\n", "",
                 "<stdin>:1: expected 6 numbers (x y z nx ny nz)"},
        EvalCase{"NotFinite", "--map Field", "nan 0 0\n", "",
                 "<stdin>:1: expected 3 numbers (x y z)"},
        EvalCase{"TwoSigns", "--map Field", "+-1 0 0\n", "",
                 "<stdin>:1: expected 3 numbers (x y z)"},
        // A number too small for single precision is the nearest one, zero; one too large is
        // named.
        EvalCase{"UnderflowReadsAsZero", "--map Field", "1e-50 0 -1e-60\n", "1 1 1 1 1 0 0 0\n"},
        EvalCase{"OverflowIsNamed", "--map Field", "0 -1e39 0\n", "",
                 "<stdin>:1: value 2 out of range: found -1e39 (expected 3 numbers (x y z) "
                 "within single precision)"},
        EvalCase{"LineTooLong", "--map Field", "0 0 0\n" + std::string(70000, '1') + "\n",
                 "1 1 1 1 1 0 0 0\n", "<stdin>:2: line too long (limit 65536 bytes)"},
        EvalCase{"EndlessLine", "--map Field --points /dev/zero", "", "",
                 "/dev/zero:1: line too long (limit 65536 bytes)"},
        EvalCase{"ZeroNormal", "--material Blend", "0 0 0 0 0 0\n", "",
                 "<stdin>:1: the normal must be a direction: not zero, not too long"},
        EvalCase{"UnknownMap", "--map Nothing", "", "",
                 "field.json: no map named \"Nothing\" (the scene's maps: \"Field\")"},
        EvalCase{"AMaterialIsNoMap", "--map Blend", "", "",
                 "field.json: no map named \"Blend\" (the scene's maps: \"Field\")"},
        EvalCase{"UnknownMaterial", "--material Field", "", "",
                 "field.json: no material named \"Field\" (the scene's materials: \"Red\", "
                 "\"Blend\", \"Green\")"},
        EvalCase{"MissingPointsFile", "--map Field --points none.txt", "", "",
                 "none.txt: cannot read the points file: No such file or directory"},
        EvalCase{"PointsFileIsAFolder", "--map Field --points .", "", "",
                 ".: cannot read the points file: Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map's grey level and mono are the weight exactly. Its bump is the finite-difference
// slope (w(P - 0.01 along an axis) - w(P)) * 100, about minus the weight's gradient: with
// dw/dd = -6u(1 - u) / 20 inside the falloff, -0.05625 at d = 15 and -0.075 at d = 20.
TEST(EvalCommand, MapGreyMonoAndBumpFollowTheWeight) {
    struct MapPoint {
        const char* point;
        const char* colourAndMono;
        Point3 bump;
    };
    const MapPoint points[] = {
        {"0 0 0", "1 1 1 1 1", {0, 0, 0}},
        {"10 0 0", "1 1 1 1 1", {0, 0, 0}},
        {"0 15 0", "0.84375 0.84375 0.84375 1 0.84375", {0, 0.05625f, 0}},
        {"0 0 -20", "0.5 0.5 0.5 1 0.5", {0, 0, -0.075f}},
        {"30 0 0", "0 0 0 1 0", {0, 0, 0}},
    };
    TempFolder folder;
    WriteFileText(folder.Path("field.json"), FIELD_SCENE);
    std::string input;
    for (const MapPoint& p : points) input += std::string(p.point) + "\n";
    ProgramRun run = RunVelorin(folder, "eval field.json --map Field", input);
    ASSERT_EQ(run.exitCode, 0) << run;
    std::istringstream lines(run.out);
    for (const MapPoint& p : points) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "no line for " << p.point << "\n" << run;
        std::istringstream fields(line);
        std::string colour, word;
        for (int i = 0; i < 5 && fields >> word; ++i) colour += (i ? " " : "") + word;
        EXPECT_EQ(colour, p.colourAndMono) << "at " << p.point;
        Point3 bump;
        fields >> bump.x >> bump.y >> bump.z;
        // The steps along the other axes move the distance by about 1e-4 / 2d: slopes of a
        // few 1e-5.
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(bump[a], p.bump[a], 1e-4) << "bump axis " << a << " at " << p.point;
    }
}

TEST(EvalCommand, ReadsThePointsFileWhenGivenOne) {
    TempFolder folder;
    WriteFileText(folder.Path("field.json"), FIELD_SCENE);
    WriteFileText(folder.Path("points.txt"), "0 0 0\n");
    ProgramRun run = RunVelorin(folder, "eval field.json --map Field --points points.txt");
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(run.out, "1 1 1 1 1 0 0 0\n") << run;
}

} // namespace

namespace {

// A gizmo scaled by 1e-30 acted unscaled: its axes' squared lengths are 0 in single precision,
// and the transform taken apart lost the scale. Radii of 1e10 and 2e10 make it 1e-20 and 2e-20
// across in the world, where unscaled it would cover every point here.
TEST(EvalCommand, AGizmoScaledBy1eMinus30KeepsItsScale) {
    TempFolder folder;
    WriteFileText(folder.Path("tiny.json"),
                  R"({"gizmos": [{"name": "Ball", "type": "VelSphere", "scale": 1e-30,
                                  "params": {"Start Radius": 1e10, "End Radius": 2e10}}],
                      "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball"]}]})");
    ProgramRun run =
        RunVelorin(folder, "eval tiny.json --map Field", "5e-21 0 0\n3e-20 0 0\n1 0 0\n");
    EXPECT_EQ(run.exitCode, 0) << run;
    // The bump's finite differences step 0.01 out of the ball.
    EXPECT_EQ(run.out, "1 1 1 1 1 -100 -100 -100\n0 0 0 1 0 0 0 0\n0 0 0 1 0 0 0 0\n") << run;
}

} // namespace

namespace {

// Among 100,000 maps the message was a line of a megabyte: it names ten, and counts the rest.
TEST(EvalCommand, AnUnknownNameListsTenOfTheScenesNames) {
    std::string scene = "{\"maps\": [";
    for (int i = 0; i < 25; ++i)
        scene += std::string(i ? ", " : "") + "{\"name\": \"M" + std::to_string(10 + i) +
                 "\", \"type\": \"VelorinMap\"}";
    scene += "]}";
    TempFolder folder;
    WriteFileText(folder.Path("maps.json"), scene);
    ProgramRun run = RunVelorin(folder, "eval maps.json --map Nothing", "0 0 0\n");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_EQ(run.err, "maps.json: no map named \"Nothing\" (the scene's maps: \"M10\", \"M11\", "
                       "\"M12\", \"M13\", \"M14\", \"M15\", \"M16\", \"M17\", \"M18\", \"M19\" "
                       "and 15 more)\n")
        << run;
}

} // namespace
