// velorin render as a pipeline scripts it: the output format by extension, bit depth, alpha,
// standard input and output, samples, frame ranges and their names, and --version.
#include "app/base/app_error.h"
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"
#include "tests/app/undated_bytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// One sphere in the middle of the image over a grey background, so that coverage is 1 at the
// centre and 0 in the corners.
const char* const BALL_SCENE = R"({
  "camera": {"position": [0, -100, 0], "target": [0, 0, 0], "fov": 30, "width": 40, "height": 30},
  "background": [0.5, 0.5, 0.5],
  "gizmos": [{"name": "Ball", "type": "VelSphere",
              "params": {"Start Radius": 2, "End Radius": [[0, 4], [320, 14]]}}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball"]}],
  "materials": [{"name": "Lit", "type": "Standard", "diffuse map": "Field"}],
  "objects": [{"shape": "sphere", "radius": 10, "material": "Lit"}]
})";

class RenderOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        WriteFileText(folder.Path("ball.json"), BALL_SCENE);
    }
    ProgramRun Run(const std::string& arguments, const std::string& input = "") {
        return RunVelorin(folder, arguments, input);
    }
    ReadImage Read(const std::string& name) {
        return ReadImageBytes(ReadFileText(folder.Path(name)), name);
    }
    TempFolder folder;
};

TEST_F(RenderOutput, FollowsTheExtensionAndBitDepth) {
    struct Case {
        std::string options;
        const char* file;
        const char* format;
        OIIO::TypeDesc stored;
        int channels;
    } cases[] = {
        {"", "a.png", "png", OIIO::TypeDesc::UINT8, 3},
        {"--bit-depth 16 --alpha", "b.png", "png", OIIO::TypeDesc::UINT16, 4},
        {"", "c.exr", "openexr", OIIO::TypeDesc::HALF, 3},
        {"--bit-depth 32 --alpha", "d.exr", "openexr", OIIO::TypeDesc::FLOAT, 4},
        {"--bit-depth 16", "e.tif", "tiff", OIIO::TypeDesc::UINT16, 3},
        {"", "f.jpg", "jpeg", OIIO::TypeDesc::UINT8, 3},
    };
    for (const Case& c : cases) {
        ProgramRun run = Run("render ball.json -q -o " + std::string(c.file) + " " + c.options);
        ASSERT_EQ(run.exitCode, 0) << c.file << "\n" << run;
        ReadImage image = Read(c.file);
        ASSERT_TRUE(image.ok) << c.file << " " << image;
        EXPECT_EQ(image.format, c.format) << c.file;
        EXPECT_EQ(image.layout.format, c.stored) << c.file;
        EXPECT_EQ(image.Channels(), c.channels) << c.file;
        EXPECT_EQ(image.Width(), 40) << c.file;
        EXPECT_EQ(image.Attribute("ImageDescription"),
                  "velorin render of ball.json, frame 0 (time 0 ticks)")
            << c.file;
    }
}

TEST_F(RenderOutput, RefusesAnOutputItCannotWriteAsAskedBeforeRendering) {
    struct Case {
        const char* options;
        const char* says;
    } cases[] = {
        {"-o out.jpe", "out.jpe: unknown image format \".jpe\" (expected .png, .exr, .tif, .tiff, "
                       ".jpg or .jpeg)\n"},
        {"-o out", "out: no image format extension (expected .png, .exr, .tif, .tiff, .jpg or "
                   ".jpeg)\n"},
        {"-o out.jpg --bit-depth 16", "out.jpg: JPEG takes a bit depth of 8, not 16\n"},
        {"-o out.jpg --alpha",
         "out.jpg: JPEG has no alpha channel (expected .png, .exr or .tif for --alpha)\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Run(std::string("render ball.json ") + c.options);
        EXPECT_EQ(run.exitCode, 1) << c.options << "\n" << run;
        EXPECT_EQ(run.err, c.says) << c.options;
        EXPECT_EQ(folder.Entries(),
                  (std::set<std::string>{".stdin", ".stdout", ".stderr", "ball.json"}));
    }
}

TEST_F(RenderOutput, AlphaIsTheObjectsCoverageOverATransparentBackground) {
    ASSERT_EQ(Run("render ball.json -q --alpha --bit-depth 32 -o a.exr").exitCode, 0);
    ReadImage image = Read("a.exr");
    ASSERT_TRUE(image.ok) << image;
    ASSERT_EQ(image.Channels(), 4);
    EXPECT_EQ(image.Sample(20, 15, 3), 1.0f) << "the sphere covers the centre";
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_EQ(image.Sample(0, 0, ch), 0.0f) << "the corner is clear, channel " << ch;
    ASSERT_EQ(Run("render ball.json -q --bit-depth 32 -o b.exr").exitCode, 0);
    EXPECT_EQ(Read("b.exr").Sample(0, 0, 0), 0.5f) << "without alpha the background shows";
}

TEST_F(RenderOutput, SceneFromStandardInputAndImageToStandardOutput) {
    ASSERT_EQ(Run("render ball.json -q -o file.png").exitCode, 0);
    ProgramRun run = Run("render - -q -o -", BALL_SCENE);
    ASSERT_EQ(run.exitCode, 0) << run;
    ReadImage piped = ReadImageBytes(run.out, "piped.png");
    ASSERT_TRUE(piped.ok) << piped;
    EXPECT_EQ(piped.samples, Read("file.png").samples);
    EXPECT_EQ(piped.Attribute("velorin:Scene"), "<stdin>");
    ProgramRun told = Run("render - -o -", BALL_SCENE);
    EXPECT_NE(told.err.find(", wrote the image to standard output\n"), std::string::npos) << told;
}

TEST_F(RenderOutput, SamplesChangeThePixelsAndFourIsTheDefault) {
    ASSERT_EQ(Run("render ball.json -q -o default.png").exitCode, 0);
    ASSERT_EQ(Run("render ball.json -q --samples 4 -o four.png").exitCode, 0);
    ASSERT_EQ(Run("render ball.json -q --samples 1 -o one.png").exitCode, 0);
    ASSERT_EQ(Run("render ball.json -q --samples 9 -o nine.png").exitCode, 0);
    EXPECT_EQ(ReadFileText(folder.Path("four.png")), ReadFileText(folder.Path("default.png")));
    EXPECT_NE(Read("one.png").samples, Read("four.png").samples);
    EXPECT_NE(Read("nine.png").samples, Read("four.png").samples);
    EXPECT_EQ(Run("render ball.json --samples 0").exitCode, 2);
}

TEST_F(RenderOutput, SaysWhichFileItWrote) {
    ProgramRun run = Run("render ball.json -o out.png");
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_NE(run.err.find("Rendered 40x30 in "), std::string::npos) << run;
    EXPECT_NE(run.err.find("pixels/s), wrote out.png\n"), std::string::npos) << run;
}

TEST_F(RenderOutput, VersionNamesTheProgramAndItsVersion) {
    ProgramRun run = Run("--version");
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(run.out.rfind("velorin 1.", 0), 0u) << run;
}

TEST_F(RenderOutput, AFrameRangeWritesOneNumberedImageAFrameThatAloneRendersAlike) {
    ProgramRun run = Run("render ball.json --frames 1:3 -o f.##.png");
    ASSERT_EQ(run.exitCode, 0) << run;
    for (const char* line :
         {"Frame 1 (1 of 3): rendered 40x30 in ", "wrote f.01.png\n",
          "Frame 3 (3 of 3): rendered 40x30 in ", "wrote f.03.png\n", "Rendered 3 frames in "})
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run;
    EXPECT_EQ(run.err.find("%"), std::string::npos) << "one line a frame\n" << run;
    // Each frame depends only on the scene and its time: the same pixels alone.
    ASSERT_EQ(Run("render ball.json -q --frame 2 -o alone.png").exitCode, 0);
    ASSERT_EQ(Run("render ball.json -q --time 320 -o ticks.png").exitCode, 0);
    ReadImage second = Read("f.02.png");
    ASSERT_TRUE(second.ok) << second;
    EXPECT_EQ(second.samples, Read("alone.png").samples);
    EXPECT_EQ(second.samples, Read("ticks.png").samples);
    EXPECT_NE(second.samples, Read("f.01.png").samples) << "the gizmo grows";
    EXPECT_EQ(second.Attribute("velorin:Frame"), "2");
}

TEST_F(RenderOutput, StepsAndFractionalFrames) {
    ASSERT_EQ(Run("render ball.json -q --frames 0:10:5 -o s.#.png").exitCode, 0);
    std::set<std::string> entries = folder.Entries();
    for (const char* name : {"s.0.png", "s.5.png", "s.10.png"})
        EXPECT_EQ(entries.count(name), 1u) << name;
    EXPECT_EQ(entries.count("s.1.png"), 0u);
    ASSERT_EQ(Run("render ball.json -q --frame 0.5 -o half.png").exitCode, 0);
    ASSERT_EQ(Run("render ball.json -q --time 80 -o eighty.png").exitCode, 0);
    EXPECT_EQ(Read("half.png").samples, Read("eighty.png").samples);
    EXPECT_EQ(Read("half.png").Attribute("velorin:Frame"), "0.5");
}

TEST_F(RenderOutput, AFrameThatFailsStopsTheRangeNamingIt) {
    std::filesystem::create_directory(folder.Path("f.2.png"));
    ProgramRun run = Run("render ball.json --frames 1:3 -o f.#.png");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_NE(run.err.find("Frame 2 (2 of 3): f.2.png: cannot write the file: Is a directory\n"),
              std::string::npos)
        << run;
    std::set<std::string> entries = folder.Entries();
    EXPECT_EQ(entries.count("f.1.png"), 1u);
    EXPECT_EQ(entries.count("f.3.png"), 0u) << "the range stopped";
}

// The file is written row of tiles by row of tiles while the render goes on, the overlay and
// the colour bar laid over each row as it is done: whichever thread finishes which row, the
// bytes are those of one thread.
TEST_F(RenderOutput, OneAndEightThreadsWriteTheSameBytesWithEveryOption) {
    struct Case {
        const char* options;
        const char* file;
    } cases[] = {
        {"-o out.png", "out.png"},
        {"-o out.png --alpha --bit-depth 16", "out.png"},
        {"-o out.png --overlay", "out.png"},
        {"-o out.png --labels --alpha", "out.png"},
        {"-o out.png --field Field", "out.png"},
        {"-o out.exr --alpha", "out.exr"},
        {"-o out.tif --bit-depth 32 --labels", "out.tif"},
        {"-o out.jpg --field Field --overlay", "out.jpg"},
        {"-o out.#.png --frames 1:2", "out.2.png"},
    };
    for (const Case& c : cases) {
        // Four rows of tiles, the last one short.
        const std::string render = "render ball.json -q --width 150 --height 100 ";
        std::string bytes[2];
        for (int i = 0; i < 2; ++i) {
            ProgramRun run = Run(render + (i == 0 ? "-t 1 " : "-t 8 ") + c.options);
            ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << run;
            bytes[i] = Undated(ReadFileText(folder.Path(c.file)));
        }
        EXPECT_GT(bytes[0].size(), 1000u) << c.options;
        EXPECT_TRUE(bytes[0] == bytes[1]) << c.options;
    }
}

// A disk that fills while the image is written: the file size limit of the shell stands for
// it. The write is refused naming the file, and the image that was there stays whole.
TEST_F(RenderOutput, AFullDiskLeavesTheOldImageAndNamesTheFile) {
    WriteFileText(folder.Path("out.tif"), "the old image");
    const std::string command = "cd " + ShellQuoted(folder.Path("")) +
                                " && trap '' XFSZ && ulimit -f 8 && " +
                                ShellQuoted(VELORIN_PROGRAM_PATH) +
                                " render ball.json -q --width 200 --height 150 --bit-depth 32 "
                                "-o out.tif 2> .stderr";
    ASSERT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFileText(folder.Path(".stderr")),
              "out.tif: cannot write the file: " + ErrnoText(EFBIG) + "\n");
    EXPECT_EQ(ReadFileText(folder.Path("out.tif")), "the old image");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{".stderr", "ball.json", "out.tif"}));
}

TEST_F(RenderOutput, FrameOptionsThatDoNotGoTogetherAreAWrongCommandLine) {
    struct Case {
        const char* options;
        const char* says;
    } cases[] = {
        {"--frames 1:3 -o out.png", "a frame range needs '#' in the output name"},
        {"--frames 1:3 -o -", "a frame range cannot go to standard output"},
        {"--frames 3:1 -o f.#.png", "the range 3:1 ends before it starts"},
        {"--frames 1:3 --time 5 -o f.#.png", "--time excludes --frames"},
        {"--frame 2 --time 5", "--time excludes --frame"},
        {"--frame 0.001", "frame 0.001 is not a whole number of ticks (160 a frame)"},
        {"--time 80 -o f.#.png", "time 80 is no whole frame"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Run(std::string("render ball.json ") + c.options);
        EXPECT_EQ(run.exitCode, 2) << c.options << "\n" << run;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.options << "\n" << run;
        EXPECT_NE(run.err.find("usage: velorin"), std::string::npos) << c.options << "\n" << run;
    }
}

} // namespace
