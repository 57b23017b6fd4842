// The built module loaded for a benchmark run, as the program loads it. A run that cannot load
// it says why and stops: every figure after would measure nothing.
#pragma once

#include "host/loader/module_library.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>

namespace bench {

/// The module at VELORIN_MODULE_PATH; on failure `benchName` and the loader's reason go to
/// standard error and the process exits with 1.
inline std::unique_ptr<ModuleLibrary> LoadModuleOrExit(const char* benchName) {
    ModuleLoad load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
    if (!load.library) {
        std::cerr << benchName << ": " << load.error << "\n";
        std::exit(1);
    }
    return std::move(load.library);
}

} // namespace bench
