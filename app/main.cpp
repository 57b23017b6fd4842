// velorin, the command-line host: loads the Velorin module the way the modelling host does and
// reports what it offers.
#include "host/core/class_desc.h"
#include "host/loader/module_library.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char* MODULE_FILE = "Velorin.dlt";

struct ModuleChoice {
    std::string path;
    std::string source; // how the path was chosen, for messages
};

ModuleChoice ChooseModule(const std::string& option) {
    if (!option.empty()) return {option, "given with --module"};
    if (const char* env = std::getenv("VELORIN_MODULE"); env && *env)
        return {env, "given by VELORIN_MODULE"};
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return {(program.parent_path() / MODULE_FILE).string(), "beside the program"};
}

std::string Hex(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string SuperClassText(SClass_ID id) {
    const char* name = id == HELPER_CLASS_ID       ? "helper"
                       : id == MATERIAL_CLASS_ID   ? "material"
                       : id == TEXMAP_CLASS_ID     ? "texture map"
                       : id == GEOMOBJECT_CLASS_ID ? "geometric object"
                                                   : "super class";
    return std::string(name) + " (" + Hex("0x%x", id) + ")";
}

void PrintTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], row[c].size());
        }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
        }
        std::cout << line << '\n';
    }
}

void PrintClasses(const ModuleLibrary& module) {
    ULONG version = module.Version();
    std::cout << module.Description() << '\n'
              << "Module:  " << module.Path() << '\n'
              << "Version: " << Hex("0x%08X", version) << " (host release "
              << LibVersionRelease(version) << ", API " << LibVersionApi(version)
              << ", SDK revision " << LibVersionSdkRevision(version) << ")\n\n";
    std::vector<std::vector<std::string>> rows{{"Class", "Super class", "Class ID", "Category"}};
    for (ClassDesc* desc : module.Classes()) {
        const TCHAR* name = desc->ClassName();
        const TCHAR* category = desc->Category();
        rows.push_back({name && *name ? name : "(no name)", SuperClassText(desc->SuperClassID()),
                        desc->ClassID().ToString(), category && *category ? category : "(none)"});
    }
    PrintTable(rows);
}

int RunClasses(const std::string& moduleOption) {
    ModuleChoice choice = ChooseModule(moduleOption);
    std::error_code error;
    if (!std::filesystem::exists(choice.path, error)) {
        std::cerr << "velorin: no module at " << choice.path << " (" << choice.source << ")\n";
        return 1;
    }
    ModuleLoad load = ModuleLibrary::Load(choice.path);
    for (const std::string& warning : load.warnings) std::cerr << "velorin: " << warning << '\n';
    if (!load.library) {
        std::cerr << "velorin: " << load.error << '\n';
        return 1;
    }
    PrintClasses(*load.library);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"velorin: the command-line host of the Velorin gizmo blend module"};
    std::string moduleOption;
    app.add_option("--module", moduleOption,
                   "The module to load (default: $VELORIN_MODULE, else Velorin.dlt beside "
                   "the program)");
    app.require_subcommand(1);
    CLI::App* classes = app.add_subcommand("classes", "List the classes the module offers");
    classes->fallthrough();
    CLI11_PARSE(app, argc, argv);

    if (classes->parsed()) return RunClasses(moduleOption);
    return 1;
}
