// CLI11's help, with usage lines made from the declared options in the form a manual page uses
// ("velorin eval SCENE (--map NAME | --material NAME) [--time T]"), so they cannot drift from them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

class SynopsisFormatter : public CLI::Formatter {
public:
    /// One line for `app`'s command, or for every command of the program at the top.
    std::string make_usage(const CLI::App* app, std::string name) const override;
};

/// How a command line names `option`: its short name if it has one, else its long name, then its
/// value's name ("-o OUT.png", "--width W", "--overlay"); a positional by its name ("SCENE").
std::string OptionUsage(const CLI::Option& option);

/// The options of `app` other than help, each as OptionUsage says, between `separator`s.
std::string OptionsUsage(const CLI::App& app, const char* separator);
