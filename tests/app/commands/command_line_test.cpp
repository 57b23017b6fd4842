// The command line of velorin: a wrong one prints the usage and exits with 2, --help on every
// command says what it does with an example, and a missing module says where it was looked for.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const USAGE_START = "usage: velorin render [SCENE] [-o OUT.png]";

struct BadLine {
    const char* name;
    std::string arguments;
    std::string complaint; // the line naming the fault
};

std::ostream& operator<<(std::ostream& os, const BadLine& c) {
    return os << "velorin " << c.arguments;
}

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, PrintsTheUsageAndExitsWith2) {
    const BadLine& c = GetParam();
    TempFolder folder;
    WriteFileText(folder.Path("scene.json"), "{}");
    ProgramRun run = RunVelorin(folder, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c << "\n" << run;
    EXPECT_EQ(run.err.rfind("velorin: " + c.complaint + "\n" + USAGE_START, 0), 0u) << c << "\n"
                                                                                    << run;
    EXPECT_EQ(run.out, "") << c;
    EXPECT_EQ(folder.Entries().count("velorin.png"), 0u) << c << " rendered all the same";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        BadLine{"NoCommand", "", "A subcommand is required"},
        BadLine{"UnknownCommand", "paint scene.json", "unknown command \"paint\""},
        BadLine{"UnknownOption", "render --colour red",
                "The following argument was not expected: --colour"},
        BadLine{"TwoScenes", "render scene.json scene.json",
                "The following argument was not expected: scene.json"},
        BadLine{"ZeroWidth", "render --width 0", "--width: Value 0 not in range 1 to 16384"},
        // CLI11 alone read 0x10 as 16, and 08 as a bad octal number.
        BadLine{"HexWidth", "render --width 0x10",
                "--width: Value 0x10 is not a plain decimal number"},
        BadLine{"BinaryThreads", "render -t 0b11",
                "--threads: Value 0b11 is not a plain decimal number"},
        BadLine{"ExponentTime", "eval scene.json --map A --time 1e3",
                "--time: Value 1e3 is not a plain decimal number"},
        BadLine{"NegativeThreads", "render -t -1", "--threads: Value -1 not in range 0 to 4096"},
        BadLine{"TimeNotANumber", "render --time soon",
                "--time: Value soon is not a plain decimal number"},
        BadLine{"EvalWithoutScene", "eval --map Field", "SCENE is required"},
        BadLine{"EvalOfNothing", "eval scene.json", "eval needs --map NAME or --material NAME"},
        BadLine{"EvalOfBoth", "eval scene.json --map A --material B", "--map excludes --material"},
        BadLine{"SaveWithoutOutput", "save scene.json", "--output is required"},
        BadLine{"StudioWithoutScene", "studio --port 8000", "SCENE is required"},
        BadLine{"StudioPortZero", "studio scene.json --port 0",
                "--port: Value 0 not in range 1 to 65535"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HelpCase {
    const char* command;
    std::string says;
};

class CommandHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CommandHelp, SaysWhatTheCommandDoesWithAnExample) {
    const HelpCase& c = GetParam();
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, std::string(c.command) + " --help");
    EXPECT_EQ(run.exitCode, 0) << c.command << "\n" << run;
    EXPECT_EQ(run.out.rfind(c.says, 0), 0u) << c.command << "\n" << run;
    std::size_t example = run.out.find("\nExample:\n");
    EXPECT_NE(example, std::string::npos) << c.command << "\n" << run;
    EXPECT_NE(run.out.find("velorin " + std::string(c.command) + " ", example), std::string::npos)
        << c.command << "\n"
        << run;
    // The program's own option is not the command's, but the command takes it as well.
    EXPECT_NE(run.out.find("also takes --module PATH"), std::string::npos) << c.command << "\n"
                                                                           << run;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelp,
    ::testing::Values(
        HelpCase{"render", "Render SCENE (or the built-in demo scene) to an image: PNG, OpenEXR, "
                           "TIFF or JPEG"},
        HelpCase{"eval", "Evaluate a map (r g b a mono px py pz) or a material (r g b tr tg tb)"},
        HelpCase{"save", "Save SCENE as a scene file of the host"},
        HelpCase{"studio", "Serve SCENE in a browser page for a person to edit"},
        HelpCase{"classes", "Print the module's description, version and the classes it offers"}),
    [](const auto& info) { return std::string(info.param.command); });

TEST(CommandHelp, OfTheProgramListsTheUsage) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "--help");
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_NE(run.out.find(USAGE_START), std::string::npos) << run;
}

TEST(MissingModule, EveryCommandSaysWhereItLooked) {
    TempFolder folder;
    WriteFileText(folder.Path("scene.json"), "{}");
    for (const char* command :
         {"render scene.json -q", "eval scene.json --map Field", "save scene.json -o out.vsc"}) {
        ProgramRun run =
            RunVelorin(folder, std::string(command) + " --module /nonexistent/Velorin.dlt");
        EXPECT_EQ(run.exitCode, 1) << command << "\n" << run;
        EXPECT_EQ(run.err, "velorin: no module at /nonexistent/Velorin.dlt (given with --module)\n")
            << command;
        EXPECT_EQ(folder.Entries().count("out.vsc") + folder.Entries().count("velorin.png"), 0u);
    }
}

} // namespace

namespace {

TEST(CommandLineNumbers, LeadingZerosAreDecimal) {
    TempFolder folder;
    WriteFileText(folder.Path("scene.json"), "{}");
    ProgramRun run = RunVelorin(folder, "render scene.json -q --width 010 --height 08 -o out.png");
    ASSERT_EQ(run.exitCode, 0) << run;
    // The PNG header's width and height, big-endian, after the signature and chunk header.
    std::string png = ReadFileText(folder.Path("out.png"));
    ASSERT_GT(png.size(), 24u);
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 10);
    EXPECT_EQ(word(20), 8);
}

} // namespace
