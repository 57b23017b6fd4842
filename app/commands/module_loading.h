// Finding and loading the Velorin module the program runs: beside the program, from
// $VELORIN_MODULE or from --module, through the host's loader like any plug-in.
#pragma once

#include "host/loader/module_library.h"

#include <memory>
#include <ostream>
#include <string>

inline constexpr const char* MODULE_FILE = "Velorin.dlt";

struct ModuleChoice {
    std::string path;
    /// How the path was chosen, for messages: "given with --module" and the like.
    std::string source;
};

/// `option` when given, else $VELORIN_MODULE when set, else Velorin.dlt beside the program.
ModuleChoice ChooseModule(const std::string& option);

/// Loads the module `option` chooses, writing the loader's warnings to `warnings`. Throws
/// AppError "velorin: no module at PATH (how it was chosen)" or with the loader's reason.
std::unique_ptr<ModuleLibrary> LoadModule(const std::string& option, std::ostream& warnings);
