// Loads a plug-in module the way the host does at start-up: opens the library, runs its entry
// point, checks the version it was built for and registers its classes; unloading undoes it.
#pragma once

#include "host/core/class_desc.h"
#include "host/library/plugin_api.h"

#include <memory>
#include <string>
#include <vector>

class ModuleLibrary;

/// What loading a module gave: the library, or an error naming the file; warnings either way.
struct ModuleLoad {
    std::unique_ptr<ModuleLibrary> library;
    std::string error;
    std::vector<std::string> warnings;
};

/// One loaded module. Destroying it unloads the module: its classes leave the class directory,
/// its entry point hears process detach, and the library is closed. Instances made from its
/// descriptors must be gone by then.
class ModuleLibrary {
public:
    /// Opens the module at `path` (a bare file name means the current directory, not the
    /// library search path). A file that is cut short or whose resource records are damaged
    /// or lack the version record is refused before it is opened; a module built for another
    /// host API before any of its queries but LibVersion runs; one that is already loaded, or
    /// has a class or a parameter without a name, is refused too. A class whose id is already registered is
    /// skipped with a warning.
    static ModuleLoad Load(const std::string& path);

    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const std::string& Path() const { return path; }
    HINSTANCE Instance() const { return instance; }
    /// What LibDescription said.
    const std::string& Description() const { return description; }
    ULONG Version() const { return version; }
    /// Every descriptor the module listed, in its order, registered or not.
    const std::vector<ClassDesc*>& Classes() const { return classes; }
    /// The descriptors this module added to the class directory.
    const std::vector<ClassDesc*>& RegisteredClasses() const { return registered; }

private:
    ModuleLibrary() = default;

    std::string path;
    void* handle = nullptr;
    HINSTANCE instance = nullptr;
    DllMainProc dllMain = nullptr;
    std::string description;
    ULONG version = 0;
    std::vector<ClassDesc*> classes;
    std::vector<ClassDesc*> registered;
};
