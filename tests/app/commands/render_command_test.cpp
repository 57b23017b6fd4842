// velorin render: every example and the built-in demo give a PNG of the asked size, the demo
// the same as its example file, the same bytes for any number of threads, with the gizmo
// outlines drawn over it when asked.
#include "tests/app/program_run.h"
#include "tests/app/read_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

struct PngSize {
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const PngSize&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PngSize& s) {
    return os << s.width << "x" << s.height;
}

unsigned BigEndian32(const std::string& bytes, std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

/// The size a PNG file gives in its header chunk; 0 x 0 for anything that is not a PNG.
PngSize SizeOfPng(const std::string& bytes) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {};
    return {BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

struct ExampleRender {
    const char* example;
    std::string options;
    PngSize size;
};

std::ostream& operator<<(std::ostream& os, const ExampleRender& c) {
    return os << c.example << c.options;
}

class RenderExample : public ::testing::TestWithParam<ExampleRender> {};

TEST_P(RenderExample, WritesAPngOfTheAskedSize) {
    const ExampleRender& c = GetParam();
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "render " + ShellQuoted(ExamplePath(c.example)) +
                                            " -o out.png" + c.options);
    ASSERT_EQ(run.exitCode, 0) << c << "\n" << run;
    EXPECT_EQ(SizeOfPng(ReadFileText(folder.Path("out.png"))), c.size) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RenderExample,
    ::testing::Values(
        ExampleRender{"demo.json", " --width 64 --height 48 -q", {64, 48}},
        ExampleRender{"noise_study.json", " --width 40 --height 30 --overlay -q", {40, 30}},
        ExampleRender{"animated_gizmo.json", " --width 36 --height 50 --time 800", {36, 50}},
        // One size alone keeps the camera's 480 x 360.
        ExampleRender{"animated_gizmo.json", " --height 20 -q", {27, 20}},
        ExampleRender{"animated_gizmo.json", " --width 100 -q", {100, 75}},
        ExampleRender{"moving_shot.json", " --width 40 --frame 24 --overlay -q", {40, 30}},
        ExampleRender{"slot_order.json", " --width 40 --labels -q", {40, 20}},
        ExampleRender{"shapes.json", " --width 48 --field Shapes -q", {48, 24}},
        ExampleRender{"shells.json", " --width 48 --overlay -q", {48, 30}},
        // Its pictures are found beside it, whatever the current folder.
        ExampleRender{"image_blend.json", " --width 40 -q", {40, 30}}),
    [](const auto& info) {
        std::string name = info.param.example;
        return name.substr(0, name.find('.')) + "_" + std::to_string(info.index);
    });

TEST(RenderCommand, WithoutASceneRendersTheDemoToVelorinPng) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "render --width 32 --height 24 -q");
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(SizeOfPng(ReadFileText(folder.Path("velorin.png"))), (PngSize{32, 24}));
    EXPECT_EQ(run.err, "") << "quiet shows nothing";
}

// A user who starts from examples/demo.json gets the picture the program showed them.
TEST(RenderCommand, TheBuiltInDemoRendersAsExamplesDemoJson) {
    TempFolder folder;
    const std::string size = " --width 48 --height 36 -q";
    ASSERT_EQ(RunVelorin(folder, "render -o builtin.png" + size).exitCode, 0);
    ASSERT_EQ(RunVelorin(folder,
                         "render " + ShellQuoted(ExamplePath("demo.json")) + " -o file.png" + size)
                  .exitCode,
              0);
    // The same pixels; the files differ in the scene name their description gives.
    ReadImage builtin = ReadImageBytes(ReadFileText(folder.Path("builtin.png")), "builtin.png");
    ReadImage file = ReadImageBytes(ReadFileText(folder.Path("file.png")), "file.png");
    ASSERT_TRUE(builtin.ok && file.ok) << builtin.error << file.error;
    EXPECT_EQ(builtin.Width(), 48);
    EXPECT_EQ(builtin.Height(), 36);
    EXPECT_TRUE(builtin.samples == file.samples) << "the pixels differ";
}

TEST(RenderCommand, GivesTheSameBytesForAnyNumberOfThreads) {
    TempFolder folder;
    const std::string demo = ShellQuoted(ExamplePath("demo.json"));
    for (int threads : {1, 3, 8}) {
        ProgramRun run = RunVelorin(folder, "render " + demo + " --width 70 --height 50 -q -t " +
                                                std::to_string(threads) + " -o t" +
                                                std::to_string(threads) + ".png");
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    std::string one = ReadFileText(folder.Path("t1.png"));
    EXPECT_EQ(ReadFileText(folder.Path("t3.png")), one);
    EXPECT_EQ(ReadFileText(folder.Path("t8.png")), one);
}

/// How many pixels of the PNG `bytes` are exactly `r`, `g`, `b`; -1 when it cannot be read.
int CountPixels(const std::string& bytes, int r, int g, int b) {
    ReadImage image = ReadImageBytes(bytes, "image.png");
    if (!image.ok || image.Channels() != 3) return -1;
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Code(x, y, 0) == r && image.Code(x, y, 1) == g && image.Code(x, y, 2) == b)
                ++count;
    return count;
}

TEST(RenderCommand, TheOverlayDrawsTheGizmosInTheirYellow) {
    TempFolder folder;
    const std::string study = ShellQuoted(ExamplePath("noise_study.json"));
    ASSERT_EQ(
        RunVelorin(folder, "render " + study + " --width 80 --height 60 -q -o plain.png").exitCode,
        0);
    ASSERT_EQ(
        RunVelorin(folder, "render " + study + " --width 80 --height 60 -q --overlay -o lines.png")
            .exitCode,
        0);
    std::string plain = ReadFileText(folder.Path("plain.png"));
    std::string lines = ReadFileText(folder.Path("lines.png"));
    EXPECT_EQ(SizeOfPng(lines), SizeOfPng(plain));
    EXPECT_EQ(CountPixels(plain, 255, 255, 0), 0);
    // Eight gizmos with two outlines each cross the image many times over.
    EXPECT_GT(CountPixels(lines, 255, 255, 0), 200);
}

TEST(RenderCommand, ReportsProgressAndTheRateOnStandardError) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "render --width 20 --height 10 -o demo.png");
    ASSERT_EQ(run.exitCode, 0) << run;
    // Standard error is a file here, so progress comes as a line every 10 %.
    EXPECT_NE(run.err.find("Rendering 20x10: 10 % ("), std::string::npos) << run;
    EXPECT_NE(run.err.find("Rendering 20x10: 100 % ("), std::string::npos) << run;
    EXPECT_NE(run.err.find("Rendered 20x10 in "), std::string::npos) << run;
    EXPECT_NE(run.err.find(" pixels/s), wrote demo.png\n"), std::string::npos) << run;
}

// Found out before rendering, so no progress is shown for an image that could not be kept.
TEST(RenderCommand, AnUnwritableOutputFailsBeforeRenderingAndLeavesNothing) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("taken.png/by"));
    for (const char* output : {"missing/dir/out.png", "taken.png"}) {
        ProgramRun run =
            RunVelorin(folder, std::string("render --width 8 --height 8 -o ") + output);
        EXPECT_EQ(run.exitCode, 1) << output << "\n" << run;
        EXPECT_EQ(run.err.rfind(std::string(output) + ": cannot ", 0), 0u) << output << "\n" << run;
        EXPECT_EQ(run.err.find("Render"), std::string::npos) << output << "\n" << run;
        EXPECT_EQ(folder.Entries(),
                  (std::set<std::string>{".stdin", ".stdout", ".stderr", "taken.png"}))
            << output;
    }
}

} // namespace
