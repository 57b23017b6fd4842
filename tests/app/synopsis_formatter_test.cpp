// The usage lines made from a command line's options: brackets for what may be left out, one
// choice of a group in parentheses, lines wrapped under the command's first argument.
#include "app/synopsis_formatter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Program {
    CLI::App app{"A program", "prog"};
    std::string file;
    std::string output;
    std::optional<int> size;
    std::optional<std::string> red;
    std::optional<std::string> green;
    bool verbose = false;
    std::string shared;

    Program() {
        app.formatter(std::make_shared<SynopsisFormatter>());
        app.add_option("--shared", shared, "Taken by every command")->type_name("PATH");
        CLI::App* draw = app.add_subcommand("draw", "Draws");
        draw->add_option("FILE", file, "The file");
        draw->add_option("-o,--output", output, "Where to")->type_name("OUT.png");
        draw->add_option("--size-of-the-drawings-in-pixels", size, "How big")
            ->type_name("PIXELS")
            ->check(CLI::Range(1, 9))
            ->required();
        draw->add_flag("-v,--verbose", verbose, "Talks");
        CLI::App* pick = app.add_subcommand("pick", "Picks");
        pick->add_option("FILE", file, "The file")->required();
        CLI::Option_group* colour = pick->add_option_group("Colour");
        colour->add_option("--red", red)->type_name("R");
        colour->add_option("--green", green)->type_name("G");
        colour->require_option(1);
    }
};

// Its draw line would take 81 columns with [-v], which goes on the next line.
TEST(SynopsisFormatter, ListsEveryCommandWithItsArgumentsInTheFormAPersonWritesThem) {
    Program program;
    SynopsisFormatter formatter;
    EXPECT_EQ(formatter.make_usage(&program.app, "prog"),
              "usage: prog draw [FILE] [-o OUT.png] --size-of-the-drawings-in-pixels PIXELS\n"
              "                 [-v]\n"
              "       prog pick FILE (--red R | --green G)\n"
              "Every command also takes --shared PATH; \"prog COMMAND --help\" tells more.\n");
}

TEST(SynopsisFormatter, GivesACommandsHelpItsOwnLine) {
    Program program;
    SynopsisFormatter formatter;
    EXPECT_EQ(formatter.make_usage(program.app.get_subcommand("pick"), "prog pick"),
              "usage: prog pick FILE (--red R | --green G)\n");
}

TEST(OptionUsage, NamesTheOptionByItsShortNameAndItsValueWithoutItsChecks) {
    Program program;
    const CLI::App* draw = program.app.get_subcommand("draw");
    EXPECT_EQ(OptionUsage(*draw->get_option("--output")), "-o OUT.png");
    EXPECT_EQ(OptionUsage(*draw->get_option("--size-of-the-drawings-in-pixels")),
              "--size-of-the-drawings-in-pixels PIXELS");
    EXPECT_EQ(OptionUsage(*draw->get_option("--verbose")), "-v");
    EXPECT_EQ(OptionUsage(*draw->get_option("FILE")), "FILE");
}

} // namespace
