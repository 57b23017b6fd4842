// The commands of `velorin`: render, eval, save and classes, each run with the module loaded
// and its options already read from the command line.
#pragma once

#include "host/base/max_types.h"
#include "host/loader/module_library.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

/// The file `render` writes when not told otherwise.
inline constexpr const char* DEFAULT_RENDER_OUTPUT = "velorin.png";

struct RenderRequest {
    /// Empty for the built-in demo scene.
    std::string scene;
    std::string output = DEFAULT_RENDER_OUTPUT;
    /// The scene camera's sizes unless given.
    std::optional<int> width;
    std::optional<int> height;
    /// 0 for all cores.
    int threads = 0;
    /// The scene's time unless given.
    std::optional<TimeValue> time;
    bool overlay = false;
    bool quiet = false;
};

struct EvalRequest {
    std::string scene;
    /// Exactly one of the two names is set.
    std::optional<std::string> map;
    std::optional<std::string> material;
    std::optional<TimeValue> time;
    /// Empty to read the points from standard input.
    std::string points;
};

struct SaveRequest {
    std::string scene;
    std::string output;
};

// Each throws AppError for anything that keeps it from finishing; no output file is left
// behind then. Warnings (classes a scene file needs that no module offers) go to `err`.

// An output that is the same file as the scene or the module is refused before anything is
// read or written.

/// Renders the scene and writes the PNG; progress and the closing rate line go to `err`.
void RunRender(const RenderRequest& request, const ModuleLibrary& module, std::ostream& err);
/// Prints the values of the map or material at the points of `in` (or of the points file).
void RunEval(const EvalRequest& request, std::istream& in, std::ostream& out, std::ostream& err);
/// Writes the scene as a scene file.
void RunSave(const SaveRequest& request, const ModuleLibrary& module, std::ostream& err);
/// Prints the module's description, version and classes.
void RunClasses(const ModuleLibrary& module, std::ostream& out);
