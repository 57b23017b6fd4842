// velorin params: every parameter of every class, as the block layouts have them, and the
// README's parameter reference is that output word for word.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The cells of a table line, split at runs of two or more spaces.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t gap = line.find("  ", at);
        cells.push_back(line.substr(at, gap - at));
        if (gap == std::string::npos) break;
        at = line.find_first_not_of(' ', gap);
    }
    return cells;
}

/// Rows by class name, then by index, from `velorin params`.
std::map<std::string, std::vector<std::vector<std::string>>> Tables(const std::string& out) {
    std::map<std::string, std::vector<std::vector<std::string>>> tables;
    std::istringstream lines(out);
    std::string line, current;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (line.find(": ") != std::string::npos && line.rfind("Index", 0) != 0 &&
            !std::isdigit(static_cast<unsigned char>(line[0]))) {
            current = line.substr(0, line.find(':'));
            tables[current];
        } else if (std::isdigit(static_cast<unsigned char>(line[0]))) {
            tables[current].push_back(Cells(line));
        }
    }
    return tables;
}

// Index, name, type, default, UI range, animates, dimension, used as: the layouts.
using Row = std::vector<std::string>;
const std::string BIG = "0 to 1e+10";
const std::vector<Row> TAIL = {
    {"Intensity", "float", "100", "0 to 100", "yes", "none", "at most 100"},
    {"Shell", "switch", "false", "false, true", "no", "none", "as stored"},
    {"Bias", "float", "0.5", "0 to 1", "yes", "none", "0 to 1"},
    {"Noise Type", "choice", "None", "None, Regular, Fractal, Turbulence", "no", "none",
     "as stored"},
    {"Levels", "float", "3", "0 to 15", "yes", "none", "0 to 20"},
    {"Phase", "float", "0", BIG, "yes", "none", "as stored"},
    {"Size", "float", "5", BIG, "yes", "world", "at least 0"},
    {"Threshold", "choice", "Clamp", "Clamp, Scale", "no", "none", "as stored"},
    {"High", "float", "1", "0 to 1", "yes", "none", "at most 1, at least Low"},
    {"Low", "float", "0", "0 to 1", "yes", "none", "0 to 1"},
    {"Noise Space", "choice", "World", "World, Gizmo", "no", "none", "as stored"},
};

Row Size(const std::string& name, const std::string& used = "at least 0") {
    return {name, "float", "0", BIG, "yes", "world", used};
}

std::vector<Row> Layout(std::vector<Row> head) {
    head.insert(head.end(), TAIL.begin(), TAIL.end());
    return head;
}

TEST(ParamsCommand, ListsEveryParameterAsTheLayoutsHaveIt) {
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "params");
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(run.err, "");
    const std::map<std::string, std::vector<Row>> expected = {
        {"VelBox", Layout({Size("Length"), Size("Width"), Size("Height"), Size("Falloff Radius")})},
        {"VelCyl", Layout({Size("Radius"), Size("Height"), Size("Falloff Radius")})},
        {"VelSphere", Layout({Size("Start Radius"), Size("End Radius", "at least Start Radius")})},
        {"VelorinMap",
         {{"Base Color", "color", "[0, 0, 0]", "0 to 1 each", "yes", "color", "0 to 1 each"},
          {"Gizmo Color", "color", "[1, 1, 1]", "0 to 1 each", "yes", "color", "0 to 1 each"}}},
    };
    auto tables = Tables(run.out);
    for (const auto& [name, rows] : expected) {
        ASSERT_EQ(tables[name].size(), rows.size()) << name << "\n" << run.out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string>& cells = tables[name][i];
            ASSERT_EQ(cells.size(), 9u) << name << " row " << i;
            EXPECT_EQ(cells[0], std::to_string(i)) << name;
            EXPECT_EQ(std::vector<std::string>(cells.begin() + 1, cells.end() - 1), rows[i])
                << name << " row " << i;
            EXPECT_FALSE(cells[8].empty()) << name << " row " << i << " says what it means";
        }
    }
    EXPECT_NE(run.out.find("\nVelorin: no parameter block\n"), std::string::npos) << run.out;
}

TEST(ParamsCommand, ListsOneClassWhenNamedAndRefusesAnUnknownOne) {
    TempFolder folder;
    ProgramRun all = RunVelorin(folder, "params");
    ProgramRun one = RunVelorin(folder, "params VelCyl");
    ASSERT_EQ(one.exitCode, 0) << one;
    EXPECT_EQ(one.out.rfind("VelCyl: 14 parameters\n", 0), 0u) << one.out;
    EXPECT_NE(all.out.find(one.out), std::string::npos) << "the same lines as in the full list";

    ProgramRun unknown = RunVelorin(folder, "params VelCone");
    EXPECT_EQ(unknown.exitCode, 1) << unknown;
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "velorin: the module offers no class \"VelCone\" (its classes: "
                           "\"VelSphere\", \"Velorin\", \"VelBox\", \"VelCyl\", \"VelorinMap\")\n");
}

TEST(ParamsCommand, IsTheReadmesParameterReference) {
    const std::string readme = ReadFileText(std::string(VELORIN_SOURCE_DIR) + "/README.md");
    const std::string begin = "<!-- velorin params -->\n```\n";
    const std::string end = "```\n<!-- end of velorin params -->\n";
    std::size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos) << "README.md has no parameter reference";
    ASSERT_NE(to, std::string::npos);
    TempFolder folder;
    ProgramRun run = RunVelorin(folder, "params");
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), run.out)
        << "update README.md with the output of velorin params";
}

} // namespace
