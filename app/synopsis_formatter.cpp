#include "app/synopsis_formatter.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<const CLI::Option*> OwnOptions(const CLI::App& app) {
    const CLI::Option* help = app.get_help_ptr();
    return app.get_options(
        [help](const CLI::Option* o) { return o->nonpositional() && o != help; });
}

// Usage lines wrap here, continuing under the command's first argument.
constexpr std::size_t LINE_WIDTH = 80;

const std::string USAGE_LABEL = "usage: ";

std::string Bracketed(const std::string& item, bool required) {
    return required ? item : "[" + item + "]";
}

/// The arguments of `command` in the order a person writes them: positionals, the groups of
/// which one option must be given, then the other options.
std::vector<std::string> ArgumentItems(const CLI::App& command) {
    std::vector<std::string> items;
    for (const CLI::Option* positional :
         command.get_options([](const CLI::Option* o) { return o->get_positional(); }))
        items.push_back(Bracketed(OptionUsage(*positional), positional->get_required()));
    for (const CLI::App* group :
         command.get_subcommands([](const CLI::App* s) { return s->get_name().empty(); })) {
        std::string choice = OptionsUsage(*group, " | ");
        items.push_back(group->get_require_option_min() > 0 ? "(" + choice + ")"
                                                            : "[" + choice + "]");
    }
    for (const CLI::Option* option : OwnOptions(command))
        items.push_back(Bracketed(OptionUsage(*option), option->get_required()));
    return items;
}

/// `head` and `items`, separated by spaces, wrapped under the first item.
std::string Wrapped(const std::string& head, const std::vector<std::string>& items) {
    std::string text = head;
    const std::string indent(head.size() + 1, ' ');
    std::size_t lineLength = head.size();
    bool lineHasItem = false;
    for (const std::string& item : items) {
        if (lineHasItem && lineLength + 1 + item.size() > LINE_WIDTH) {
            text += "\n" + indent + item;
            lineLength = indent.size() + item.size();
        } else {
            text += " " + item;
            lineLength += 1 + item.size();
        }
        lineHasItem = true;
    }
    return text + "\n";
}

} // namespace

std::string OptionUsage(const CLI::Option& option) {
    if (option.get_positional()) return option.get_name(true);
    std::string usage = option.get_snames().empty() ? "--" + option.get_lnames().front()
                                                    : "-" + option.get_snames().front();
    if (option.get_items_expected_max() == 0) return usage;
    // CLI11 appends its checks' descriptions to the value's name, each after a colon; a value's
    // own name may hold colons too ("A:B[:STEP]").
    std::string typeName = option.get_type_name();
    auto& checked = const_cast<CLI::Option&>(option);
    try {
        for (int i = 0;; ++i) {
            std::string check = checked.get_validator(i)->get_description();
            if (!check.empty()) typeName.resize(typeName.size() - check.size() - 1);
        }
    } catch (const CLI::OptionNotFound&) {
        // No more checks.
    }
    return usage + " " + typeName;
}

std::string OptionsUsage(const CLI::App& app, const char* separator) {
    std::string text;
    for (const CLI::Option* option : OwnOptions(app))
        text += (text.empty() ? "" : separator) + OptionUsage(*option);
    return text;
}

std::string SynopsisFormatter::make_usage(const CLI::App* app, std::string name) const {
    if (app->get_parent() != nullptr) return Wrapped(USAGE_LABEL + name, ArgumentItems(*app));
    std::string text;
    for (const CLI::App* command :
         app->get_subcommands([](const CLI::App* s) { return !s->get_name().empty(); })) {
        std::string label = text.empty() ? USAGE_LABEL : std::string(USAGE_LABEL.size(), ' ');
        text += Wrapped(label + name + " " + command->get_name(), ArgumentItems(*command));
    }
    std::string shared = OptionsUsage(*app, " and ");
    if (!shared.empty())
        text += "Every command also takes " + shared + "; \"" + name +
                " COMMAND --help\" tells more.\n";
    return text;
}
