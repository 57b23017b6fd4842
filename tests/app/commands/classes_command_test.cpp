#include "tests/app/program_run.h"
#include "tests/support/module_image_damage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CommandRun {
    int exitCode = -1;
    std::string output; // standard output and error together
};

CommandRun RunShell(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct CommandCase {
    const char* name;
    std::string command;
    int exitCode;
    std::vector<std::string> lines; // each must appear, whole, as a line of the output
};

std::ostream& operator<<(std::ostream& os, const CommandCase& c) {
    return os << c.command;
}

class ClassesCommand : public ::testing::TestWithParam<CommandCase> {};

bool HasLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

TEST_P(ClassesCommand, PrintsTheClassTableOrSaysWhereItLooked) {
    const CommandCase& c = GetParam();
    CommandRun run = RunShell(c.command);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.command << "\n" << run.output;
    for (const std::string& line : c.lines)
        EXPECT_TRUE(HasLine(run.output, line)) << c.name << ": no line \"" << line << "\" in\n"
                                               << run.output;
}

const std::string PROGRAM = ShellQuoted(VELORIN_PROGRAM_PATH);
const std::vector<std::string> TABLE = {
    "Velorin v1.2",
    "Version: 0x0FA00800 (host release 4000, API 8, SDK revision 0)",
    "Class       Super class          Class ID                  Category",
    "VelSphere   helper (0x50)        (0x02df6c97, 0x125a3fc0)  Velorin Gizmos",
    "Velorin     material (0xc00)     (0x3af43803, 0x413c7b11)  (none)",
    "VelBox      helper (0x50)        (0x53c126e5, 0x7b0e6345)  Velorin Gizmos",
    "VelCyl      helper (0x50)        (0x0b052b80, 0x32891f74)  Velorin Gizmos",
    "VelorinMap  texture map (0xc10)  (0x097e3804, 0x63f739fd)  3D Maps",
};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassesCommand,
    ::testing::Values(
        CommandCase{"beside_the_program", "env -u VELORIN_MODULE " + PROGRAM + " classes", 0,
                    TABLE},
        CommandCase{"module_option",
                    PROGRAM + " classes --module " + ShellQuoted(VELORIN_MODULE_PATH), 0, TABLE},
        CommandCase{"module_variable",
                    "VELORIN_MODULE=" + ShellQuoted(VELORIN_MODULE_PATH) + " " + PROGRAM +
                        " classes",
                    0, TABLE},
        CommandCase{"missing_option_module",
                    PROGRAM + " classes --module /nonexistent/Velorin.dlt",
                    1,
                    {"velorin: no module at /nonexistent/Velorin.dlt (given with --module)"}},
        CommandCase{"missing_variable_module",
                    "VELORIN_MODULE=/nonexistent/V.dlt " + PROGRAM + " classes",
                    1,
                    {"velorin: no module at /nonexistent/V.dlt (given by VELORIN_MODULE)"}},
        CommandCase{"refused_module",
                    PROGRAM + " classes --module " + ShellQuoted(VELORIN_WRONG_API_MODULE_PATH),
                    1,
                    {std::string("velorin: cannot load ") + VELORIN_WRONG_API_MODULE_PATH +
                     ": it was built for host release 4000, API 9, SDK revision 0 "
                     "(0x0FA00900), this host is host release 4000, API 8, SDK revision 0 "
                     "(0x0FA00800)"}},
        // A table that cannot be written is no success.
        CommandCase{"full_output",
                    "{ " + PROGRAM + " classes > /dev/full; }",
                    1,
                    {"velorin: cannot write to standard output"}},
        CommandCase{"full_eval_output",
                    "{ echo 0 0 32 | " + PROGRAM + " eval " +
                        ShellQuoted(std::string(VELORIN_SOURCE_DIR) + "/examples/demo.json") +
                        " --map Stripes > /dev/full; }",
                    1,
                    {"velorin: cannot write to standard output"}},
        // The first write that fails ends the run: the bad last line is never reached.
        CommandCase{"full_eval_output_stops_at_once",
                    "{ { yes '0 0 32' | head -n 20000; echo bad; } | " + PROGRAM + " eval " +
                        ShellQuoted(std::string(VELORIN_SOURCE_DIR) + "/examples/demo.json") +
                        " --map Stripes > /dev/full; }",
                    1,
                    {"velorin: cannot write to standard output"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(ClassesCommand, WithoutAModuleBesideItNamesWhereItLooked) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velorin_lonely_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(VELORIN_PROGRAM_PATH, folder / "velorin",
                               std::filesystem::copy_options::overwrite_existing);
    CommandRun run = RunShell("env -u VELORIN_MODULE " +
                              ShellQuoted((folder / "velorin").string()) + " classes");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::string expected =
        "velorin: no module at " + (folder / "Velorin.dlt").string() + " (beside the program)";
    EXPECT_TRUE(HasLine(run.output, expected)) << run.output;
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

struct DamagedModuleCase {
    const char* name;
    void (*damage)(ModuleBytes&);
    const char* reason;
};

// A module damaged on disk stops the program with its reason, never with a signal or with a
// class table of unnamed classes.
TEST(ClassesCommand, ADamagedModuleIsRefusedWithItsReason) {
    const DamagedModuleCase cases[] = {
        {"cut.dlt", [](ModuleBytes& b) { module_damage::CutAt(b, 20000); },
         "the file is cut short"},
        {"zeroed.dlt", module_damage::ZeroResources, "it has no version record"},
        {"renamed.dlt", module_damage::RenameResourceSection,
         "it has no resource section (velorin_rsrc)"},
    };
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    for (const DamagedModuleCase& c : cases) {
        ModuleBytes bytes = ReadModuleBytes(VELORIN_MODULE_PATH);
        c.damage(bytes);
        WriteModuleBytes(folder.Path(c.name), bytes);
        ProgramRun run = RunVelorin(folder, std::string("classes --module ") + c.name);
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run;
        EXPECT_EQ(run.err, std::string("velorin: cannot load ") + c.name + ": " + c.reason + "\n")
            << run;
        EXPECT_EQ(run.out, "") << c.name;
    }
}

} // namespace
