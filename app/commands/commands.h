// The commands of `velorin`: render, eval, save, panel and classes, each run with the module loaded
// and its options already read from the command line.
#pragma once

#include "app/commands/frame_range.h"
#include "app/eval/point_eval.h"
#include "app/render/renderer.h"
#include "app/render/slice_view.h"
#include "host/base/max_types.h"
#include "host/loader/module_library.h"

#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

/// The file `render` writes when not told otherwise.
inline constexpr const char* DEFAULT_RENDER_OUTPUT = "velorin.png";
/// The output that sends the image (a PNG) to standard output.
inline constexpr const char* STANDARD_OUTPUT = "-";

struct RenderRequest {
    /// Empty for the built-in demo scene, "-" to read it from standard input.
    std::string scene;
    /// Runs of '#' become the frame number; "-" is standard output.
    std::string output = DEFAULT_RENDER_OUTPUT;
    /// The scene camera's sizes unless given; one given alone keeps the camera's aspect.
    std::optional<int> width;
    std::optional<int> height;
    /// 0 for all cores.
    int threads = 0;
    /// At most one of the three; the scene's time when none is given.
    std::optional<TimeValue> time;
    std::optional<double> frame;
    std::optional<FrameRange> frames;
    int samples = DEFAULT_SAMPLES_PER_PIXEL;
    /// 0 for the output format's default.
    int bitDepth = 0;
    bool alpha = false;
    bool overlay = false;
    /// The overlay with each gizmo's name.
    bool labels = false;
    /// The weight field to show in place of the shading: a map, or MATERIAL/SLOT.
    std::optional<std::string> field;
    /// No progress and no warnings of the scene's settings.
    bool quiet = false;
    /// Go on with a scene file that loses objects on load, warning of each.
    bool lenient = false;
};

struct EvalRequest {
    std::string scene;
    /// Exactly one of the two names is set.
    std::optional<std::string> map;
    std::optional<std::string> material;
    std::optional<TimeValue> time;
    /// Empty to read the points from standard input.
    std::string points;
    /// No warnings of the scene's settings.
    bool quiet = false;
    bool lenient = false;
    EvalFormat format = EvalFormat::TEXT;
    bool keepLines = false;
    /// 0 for all cores.
    int threads = 0;
};

struct SaveRequest {
    std::string scene;
    std::string output;
    /// No warnings of the scene's settings.
    bool quiet = false;
    bool lenient = false;
};

/// The file `slice` writes when not told otherwise.
inline constexpr const char* DEFAULT_SLICE_OUTPUT = "slice.png";

struct SliceRequest {
    std::string scene;
    /// A map, or MATERIAL/SLOT.
    std::string field;
    std::string output = DEFAULT_SLICE_OUTPUT;
    /// The plane, the extent, the sizes, the time (unless given, the scene's), the labels.
    SliceOptions options;
    std::optional<TimeValue> time;
    /// No warnings of the scene's settings, and no line for the image written.
    bool quiet = false;
    bool lenient = false;
};

struct PanelRequest {
    std::string scene;
    /// Exactly one of the three names is set.
    std::optional<std::string> gizmo;
    std::optional<std::string> material;
    std::optional<std::string> map;
    /// The scene's time unless given.
    std::optional<TimeValue> time;
    /// The script of user actions; "-" for standard input, empty for none.
    std::string script;
    bool dump = false;
    /// The picture of the panel to write; empty for none.
    std::string output;
    /// The scene file to save after the script; empty for none.
    std::string save;
    bool lenient = false;
};

struct StudioRequest {
    std::string scene;
    /// 0 for any free port.
    int port = 0;
    bool lenient = false;
};

/// A request whose options do not go together (a frame range into one file name, say): a
/// wrong command line, which the program answers with its usage.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each throws RequestError for options that do not go together, and AppError for anything
// else that keeps it from finishing; no output file is left behind then. An output that is the
// same file as the scene or the module is refused before anything is written. Warnings
// (classes a scene file needs that no module offers, settings of a JSON scene that do nothing
// or are changed) go to `err` unless the request is quiet.

/// Renders the scene at each asked time and writes the images (to `out` for "-").
/// Progress, the closing rate line and the file written go to `err`. A frame of a range that
/// fails stops the range, with an AppError naming the frame.
void RunRender(const RenderRequest& request, const ModuleLibrary& module, std::ostream& out,
               std::ostream& err);
/// Draws the weight field on a plane, with the gizmos' outlines, and writes the image; says on
/// `err` what it showed and where it went.
void RunSlice(const SliceRequest& request, const ModuleLibrary& module, std::ostream& err);
/// Prints the values of the map or material at the points of `in` (or of the points file).
void RunEval(const EvalRequest& request, std::istream& in, std::ostream& out, std::ostream& err);
/// Writes the scene as a scene file, or as a JSON scene for an output ending in .json.
void RunSave(const SaveRequest& request, const ModuleLibrary& module, std::ostream& err);
/// Opens the panel, runs the script against it (reading it from `in` for "-"), then prints the
/// panel's state as JSON to `out`, writes its picture and saves the scene, as asked. A script
/// that cannot be run writes nothing and throws AppError "SCRIPT:LINE: message".
void RunPanel(const PanelRequest& request, const ModuleLibrary& module, std::istream& in,
              std::ostream& out, std::ostream& err);
/// Serves the studio for the scene on 127.0.0.1 (its address, token and all, goes to `out`)
/// until the page asks it to stop or has gone, or a signal comes.
void RunStudio(const StudioRequest& request, const ModuleLibrary& module, std::ostream& out,
               std::ostream& err);
/// Prints the module's description, version and classes.
void RunClasses(const ModuleLibrary& module, std::ostream& out);
/// Prints the parameter reference of the module's class named `className`, or of every class
/// of the module when it is empty.
void RunParams(const ModuleLibrary& module, const std::string& className, std::ostream& out);
