#include "app/commands/module_loading.h"

#include "app/base/app_error.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Module failures concern no input file; they read "velorin: message".
const std::string PROGRAM = "velorin";

} // namespace

ModuleChoice ChooseModule(const std::string& option) {
    if (!option.empty()) return {option, "given with --module"};
    if (const char* env = std::getenv("VELORIN_MODULE"); env && *env)
        return {env, "given by VELORIN_MODULE"};
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return {(program.parent_path() / MODULE_FILE).string(), "beside the program"};
}

std::unique_ptr<ModuleLibrary> LoadModule(const std::string& option, std::ostream& warnings) {
    ModuleChoice choice = ChooseModule(option);
    std::error_code error;
    if (!std::filesystem::exists(choice.path, error))
        throw AppError(PROGRAM, "no module at " + choice.path + " (" + choice.source + ")");
    ModuleLoad load = ModuleLibrary::Load(choice.path);
    for (const std::string& warning : load.warnings) warnings << PROGRAM << ": " << warning << '\n';
    if (!load.library) throw AppError(PROGRAM, load.error);
    return std::move(load.library);
}
