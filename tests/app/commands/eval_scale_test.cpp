// eval at scale: the same output in input order for any thread count (across many batches),
// the text, CSV and JSON formats, and lines kept in their places.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string ManyPoints(int count) {
    std::string points;
    for (int i = 0; i < count; ++i) {
        if (i % 1000 == 0) points += "# a comment\n\n";
        points += std::to_string(i % 97 - 48) + " " + std::to_string(i % 89 - 44) + " " +
                  std::to_string(i % 13) + "\n";
    }
    return points;
}

TEST(EvalScale, TheOutputIsTheSameInInputOrderForAnyThreadCount) {
    TempFolder folder;
    // More than one batch of input, so that the batches' order shows too.
    WriteFileText(folder.Path("points.txt"), ManyPoints(300000));
    const std::string demo = ShellQuoted(ExamplePath("demo.json"));
    ProgramRun one = RunVelorin(folder, "eval " + demo + " --map Stripes --points points.txt -t 1");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    for (const char* threads : {"3", "8", "0"}) {
        ProgramRun many =
            RunVelorin(folder, "eval " + demo + " --map Stripes --points points.txt -t " + threads);
        ASSERT_EQ(many.exitCode, 0) << many.err;
        EXPECT_TRUE(many.out == one.out) << threads << " threads";
    }
    // A bad line is reported by its number whatever the thread count, after what came before.
    WriteFileText(folder.Path("bad.txt"), ManyPoints(200000) + "1 2\n" + ManyPoints(10));
    ProgramRun single = RunVelorin(folder, "eval " + demo + " --map Stripes --points bad.txt -t 1");
    ProgramRun eight = RunVelorin(folder, "eval " + demo + " --map Stripes --points bad.txt -t 8");
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_EQ(single.err, "bad.txt:200401: expected 3 numbers (x y z)\n");
    EXPECT_EQ(eight.err, single.err);
    EXPECT_TRUE(eight.out == single.out);
}

// Chunks are evaluated out of order: a bad line in a later one, found first, must wait for
// the earlier one's, which is the one named.
TEST(EvalScale, TheFirstBadLineInInputOrderIsTheOneNamed) {
    TempFolder folder;
    WriteFileText(folder.Path("bad.txt"),
                  ManyPoints(150000) + "1 2 x\n" + ManyPoints(150000) + "4\n" + ManyPoints(10));
    const std::string demo = ShellQuoted(ExamplePath("demo.json"));
    ProgramRun single = RunVelorin(folder, "eval " + demo + " --map Stripes --points bad.txt -t 1");
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_EQ(single.err, "bad.txt:150301: expected 3 numbers (x y z)\n");
    for (const char* threads : {"2", "8"}) {
        ProgramRun many = RunVelorin(
            folder, "eval " + demo + " --map Stripes --keep-lines --points bad.txt -t " + threads);
        EXPECT_EQ(many.err, single.err) << threads << " threads";
        EXPECT_EQ(many.exitCode, 1);
        // Every line before the bad one, the 300 comment and 300 blank lines kept.
        EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 150300) << threads;
    }
}

TEST(EvalScale, FormatsAndKeptLines) {
    TempFolder folder;
    const std::string demo = ShellQuoted(ExamplePath("demo.json"));
    const std::string input = "0 0 32\n\n# here\n1 2 3\n";
    const std::string first = "0.899999976 0.550000012 0.0799999982 1 0.50999999 0 0 0";
    const std::string second = "0.0299999993 0.0900000036 0.349999994 1 0.156666666 0 0 0";
    auto commas = [](std::string text) {
        for (char& c : text)
            if (c == ' ') c = ',';
        return text;
    };
    struct Case {
        const char* options;
        std::string out;
    } cases[] = {
        {"", first + "\n" + second + "\n"},
        {"--keep-lines", first + "\n\n# here\n" + second + "\n"},
        {"--format csv", "r,g,b,a,mono,px,py,pz\n" + commas(first) + "\n" + commas(second) + "\n"},
        {"--format csv --keep-lines", commas(first) + "\n\n# here\n" + commas(second) + "\n"},
        {"--format json",
         "{\"r\": 0.899999976, \"g\": 0.550000012, \"b\": 0.0799999982, \"a\": 1, \"mono\": "
         "0.50999999, \"px\": 0, \"py\": 0, \"pz\": 0}\n"
         "{\"r\": 0.0299999993, \"g\": 0.0900000036, \"b\": 0.349999994, \"a\": 1, \"mono\": "
         "0.156666666, \"px\": 0, \"py\": 0, \"pz\": 0}\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunVelorin(folder, "eval " + demo + " --map Stripes " + c.options, input);
        EXPECT_EQ(run.exitCode, 0) << c.options << "\n" << run;
        EXPECT_EQ(run.out, c.out) << c.options;
    }
    // Formats go by their names alone, not by the numbers behind them.
    for (const char* wrong : {"xml", "1"})
        EXPECT_EQ(
            RunVelorin(folder, "eval " + demo + " --map Stripes --format " + wrong, input).exitCode,
            2)
            << wrong;
}

} // namespace
