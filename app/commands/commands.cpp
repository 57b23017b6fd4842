#include "app/commands/commands.h"

#include "app/base/app_error.h"
#include "app/base/atomic_file.h"
#include "app/base/same_file.h"
#include "app/base/text_table.h"
#include "app/commands/demo_scene.h"
#include "app/commands/param_reference.h"
#include "app/eval/point_eval.h"
#include "app/image/banded_image_file.h"
#include "app/image/image_codec.h"
#include "app/image/image_file.h"
#include "app/panel/panel_session.h"
#include "app/render/renderer.h"
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "app/scene/named_root.h"
#include "app/scene/scene_archive.h"
#include "app/scene/scene_images.h"
#include "app/scene/weight_field.h"
#include "app/studio/quit_signals.h"
#include "app/studio/studio_server.h"
#include "app/studio/studio_session.h"
#include "host/core/class_desc.h"
#include "host/library/plugin_api.h"
#include "host/shading/mtl.h"
#include "host/shading/texmap.h"
#include "host/ui/panel_picture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// The scene at `path`, or the built-in demo for an empty path. One that loses objects on load
/// (classes no module offers) is refused after naming them, unless `lenient`, when each is a
/// warning. Settings of the scene that do nothing or are changed are warnings too, unless
/// `quiet`.
std::unique_ptr<HostScene> ReadScene(const std::string& path, bool lenient, bool quiet,
                                     std::ostream& err) {
    std::vector<std::string> losses, settings;
    std::unique_ptr<HostScene> scene =
        path.empty()
            ? BuildSceneFromJson(JsonDocument::Parse(DEMO_SCENE_JSON, DEMO_SCENE_NAME), &settings)
            : LoadScene(path, losses, &settings);
    for (const std::string& loss : losses) err << (lenient ? "warning: " : "") << loss << '\n';
    if (!losses.empty() && !lenient)
        throw AppError(path, "the scene loses the objects above on load; --lenient goes on "
                             "without them");
    if (!quiet)
        for (const std::string& setting : settings) err << "warning: " << setting << '\n';
    return scene;
}

/// Refuses an output that would replace the scene being read or the module that reads it.
void RefuseOutputOverInputs(const std::string& output, const std::string& scene,
                            const ModuleLibrary& module) {
    if (!scene.empty()) RefuseOutputOverInput(output, scene);
    RefuseOutputOverInput(output, module.Path());
}

/// One image of a render: its time, the file it goes to and its name in messages.
struct FrameJob {
    TimeValue time = 0;
    std::string path;
    /// "Frame 12 (3 of 10)" in a range; empty otherwise.
    std::string label;
};

/// The frame number of `t` for an output name with '#' in it, which needs a whole frame.
int WholeFrameOf(TimeValue t, const std::string& output) {
    if (t % TICKS_PER_FRAME != 0)
        throw RequestError("the output " + output + " numbers frames, but time " +
                           std::to_string(t) + " is no whole frame (160 ticks a frame)");
    return t / TICKS_PER_FRAME;
}

std::vector<FrameJob> FrameJobs(const RenderRequest& request, TimeValue sceneTime) {
    const std::string& output = request.output;
    const bool numbered = HasFrameNumber(output);
    if (request.frames) {
        if (output == STANDARD_OUTPUT)
            throw RequestError("a frame range cannot go to standard output (-o -)");
        if (!numbered)
            throw RequestError("a frame range needs '#' in the output name for the frame "
                               "number, as in -o out.####.png");
        std::vector<int> frames = request.frames->Frames();
        std::vector<FrameJob> jobs;
        for (std::size_t i = 0; i < frames.size(); ++i)
            jobs.push_back({frames[i] * TICKS_PER_FRAME, FramePath(output, frames[i]),
                            "Frame " + std::to_string(frames[i]) + " (" + std::to_string(i + 1) +
                                " of " + std::to_string(frames.size()) + ")"});
        return jobs;
    }
    TimeValue t = sceneTime;
    if (request.time) t = *request.time;
    if (request.frame) {
        try {
            t = FrameTicks(*request.frame);
        } catch (const std::invalid_argument& bad) {
            throw RequestError(std::string("--frame: ") + bad.what());
        }
    }
    return {{t, numbered ? FramePath(output, WholeFrameOf(t, output)) : output, ""}};
}

/// The image size: the camera's, or what is given; one size given alone keeps the camera's
/// aspect ratio.
std::pair<int, int> ImageSize(const RenderRequest& request, const CameraSetup& camera) {
    int width = request.width.value_or(camera.width);
    int height = request.height.value_or(camera.height);
    auto kept = [](int given, int along, int across, const char* which) {
        long long size = std::llround(static_cast<double>(given) * across / along);
        if (size > MAX_IMAGE_SIZE)
            throw RequestError(std::string("keeping the camera's aspect would make the image ") +
                               std::to_string(size) + " " + which + ", more than " +
                               std::to_string(MAX_IMAGE_SIZE) + "; give both sizes");
        return static_cast<int>(std::max(1LL, size));
    };
    if (request.width && !request.height) height = kept(width, camera.width, camera.height, "high");
    if (request.height && !request.width) width = kept(height, camera.height, camera.width, "wide");
    return {width, height};
}

/// Refuses to render at `t` when the camera has no view there. Keys that are each sound may
/// still meet between them: a position passing through the target, or a view turning onto
/// the up direction.
void RefuseCameraAt(const SceneCamera& camera, TimeValue t, const std::string& sceneName) {
    if (CameraProblem problem = Camera::Problem(camera.At(t)))
        throw AppError(sceneName, "the camera at time " + std::to_string(t) + ": " +
                                      problem.message + " (" + problem.expected + ")");
}

/// The points file at `path`, open for reading.
std::ifstream OpenPoints(const std::string& path) {
    // A folder opens as a stream and only fails when read, with no reason to give then.
    std::error_code ignored;
    int failure = std::filesystem::is_directory(path, ignored) ? EISDIR : 0;
    std::ifstream file;
    if (!failure) {
        errno = 0;
        file.open(path);
        if (!file) failure = errno ? errno : EIO;
    }
    if (failure) throw AppError(path, "cannot read the points file: " + ErrnoText(failure));
    return file;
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

/// The script a panel request names: its actions, or its first fault as an error.
PanelScript ReadPanelScript(const std::string& path, std::istream& in, const std::string& name) {
    PanelScript script;
    if (path == "-") {
        // Bounded as a file is: an endless input grew until memory ran out, then read as an
        // empty script.
        std::istringstream text(ReadInputStream(in, name));
        script = ParsePanelScript(text);
    } else if (!path.empty()) {
        std::vector<unsigned char> bytes = ReadInputFile(path);
        std::istringstream text(std::string(bytes.begin(), bytes.end()));
        script = ParsePanelScript(text);
    }
    if (script.errorLine)
        throw AppError(name + ":" + std::to_string(script.errorLine), script.error);
    return script;
}

PanelKind RequestedKind(const PanelRequest& request, std::string& name) {
    if (request.material) {
        name = *request.material;
        return PanelKind::MATERIAL;
    }
    if (request.map) {
        name = *request.map;
        return PanelKind::MAP;
    }
    name = request.gizmo.value_or("");
    return PanelKind::GIZMO;
}

} // namespace

void RunRender(const RenderRequest& request, const ModuleLibrary& module, std::ostream& out,
               std::ostream& err) {
    const bool toStandardOutput = request.output == STANDARD_OUTPUT;
    // A scene read from standard input is no file an output could replace.
    const std::string sceneFile = request.scene == STANDARD_INPUT ? "" : request.scene;
    if (!toStandardOutput) RefuseOutputOverInputs(request.output, sceneFile, module);
    ImageEncoding encoding;
    encoding.format = toStandardOutput ? ImageFormat::PNG : FormatForPath(request.output);
    encoding.bitDepth = request.bitDepth;
    encoding.alpha = request.alpha;
    encoding.threads = request.threads;
    CheckEncoding(encoding, request.output);

    std::unique_ptr<HostScene> scene =
        ReadScene(request.scene, request.lenient, request.quiet, err);
    encoding.metadata.scene = request.scene.empty()             ? DEMO_SCENE_NAME
                              : request.scene == STANDARD_INPUT ? STANDARD_INPUT_NAME
                                                                : request.scene;
    std::vector<FrameJob> jobs = FrameJobs(request, scene->setup.time);

    RenderOptions options;
    std::tie(options.width, options.height) =
        ImageSize(request, scene->setup.camera.At(scene->setup.time));
    options.threads = request.threads;
    options.samples = request.samples;
    options.alpha = request.alpha;
    options.overlay = request.overlay || request.labels;
    options.labels = request.labels;
    std::optional<WeightField> field;
    if (request.field) {
        field = WeightField::Find(*scene, *request.field, encoding.metadata.scene);
        options.field = &*field;
    }

    const bool range = request.frames.has_value();
    ProgressStyle style = ProgressStyleFor(request.quiet, STDERR_FILENO);
    // One line a frame in a range: the tenths of every frame would bury them.
    if (range && style == ProgressStyle::LINES) style = ProgressStyle::SUMMARY;
    const double start = SteadySeconds();
    // The image library loads while the first frame renders.
    ImageCodecPreload preload;
    options.started = [&preload] { preload.Start(); };
    for (const FrameJob& job : jobs) {
        try {
            options.time = job.time;
            encoding.metadata.time = job.time;
            encoding.metadata.frame = FrameText(job.time);
            if (!toStandardOutput) {
                RefuseOutputOverInputs(job.path, sceneFile, module);
                RefuseOutputOverImages(job.path, *scene);
                CheckFileCanBeWritten(job.path);
            }
            Progress progress(err, style, options.width, options.height, SteadySeconds,
                              TerminalColumns(STDERR_FILENO), job.label);
            options.progress = &progress;
            RefuseCameraAt(scene->setup.camera, job.time, encoding.metadata.scene);
            // The file is encoded row of tiles by row of tiles while the rows below render.
            Image image(options.width, options.height, options.alpha);
            BandedImageFile file(image, encoding, toStandardOutput ? "<stdout>" : job.path);
            options.rowsDone = [&file](int begin, int end) { file.RowsDone(begin, end); };
            RenderScene(*scene, options, image);
            std::vector<unsigned char> bytes = file.Finish();
            if (toStandardOutput) {
                out.write(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()));
                progress.Finish("wrote the image to standard output");
            } else {
                WriteFileAtomically(job.path, bytes);
                progress.Finish("wrote " + job.path);
            }
        } catch (const AppError& error) {
            if (!range) throw;
            throw AppError(job.label, error.what());
        }
    }
    if (range && style != ProgressStyle::QUIET) {
        double elapsed = SteadySeconds() - start;
        char text[96];
        std::snprintf(text, sizeof text, "Rendered %zu frames in %.2f s (%.2f s a frame)\n",
                      jobs.size(), elapsed, elapsed / static_cast<double>(jobs.size()));
        err << text << std::flush;
    }
}

void RunSlice(const SliceRequest& request, const ModuleLibrary& module, std::ostream& err) {
    const bool standardInput = request.scene == STANDARD_INPUT;
    RefuseOutputOverInputs(request.output, standardInput ? "" : request.scene, module);
    ImageEncoding encoding;
    encoding.format = FormatForPath(request.output);
    CheckEncoding(encoding, request.output);

    std::unique_ptr<HostScene> scene =
        ReadScene(request.scene, request.lenient, request.quiet, err);
    RefuseOutputOverImages(request.output, *scene);
    const std::string sceneName = standardInput ? STANDARD_INPUT_NAME : request.scene;
    WeightField field = WeightField::Find(*scene, request.field, sceneName);
    SliceOptions options = request.options;
    options.time = request.time.value_or(scene->setup.time);
    CheckFileCanBeWritten(request.output);
    encoding.threads = options.threads;
    ImageCodecPreload preload;
    options.started = [&preload] { preload.Start(); };
    Slice slice = RenderSlice(*scene, field, options);
    encoding.metadata = {sceneName, FrameText(options.time), options.time};
    WriteImage(slice.image, encoding, request.output);
    if (!request.quiet)
        err << "Sliced " << request.field << " at " << SliceText(options.plane, slice.extent)
            << " (" << slice.image.Width() << "x" << slice.image.Height() << "): wrote "
            << request.output << '\n';
}

void RunEval(const EvalRequest& request, std::istream& in, std::ostream& out, std::ostream& err) {
    if (request.scene == STANDARD_INPUT && request.points.empty())
        throw RequestError("the points come from standard input unless --points names a file, "
                           "so a scene read from it (-) needs --points");
    std::unique_ptr<HostScene> scene =
        ReadScene(request.scene, request.lenient, request.quiet, err);
    TimeValue t = request.time.value_or(scene->setup.time);
    Texmap* map = nullptr;
    Mtl* mtl = nullptr;
    if (request.map)
        map = &NamedRoot(scene->FindMap(*request.map), *scene, request.scene, "map", *request.map);
    else
        mtl = &NamedRoot(scene->FindMaterial(request.material.value_or("")), *scene, request.scene,
                         "material", request.material.value_or(""));

    std::ifstream file;
    if (!request.points.empty()) file = OpenPoints(request.points);
    std::istream& points = request.points.empty() ? in : file;
    const std::string pointsName = request.points.empty() ? "<stdin>" : request.points;
    EvalOutput how;
    how.format = request.format;
    how.keepLines = request.keepLines;
    how.threads = request.threads;
    how.interactive = request.points.empty() && ::isatty(STDIN_FILENO);
    if (map)
        EvalMapAtPoints(*scene, *map, t, points, pointsName, out, how);
    else
        EvalMaterialAtPoints(*scene, *mtl, t, points, pointsName, out, how);
}

void RunSave(const SaveRequest& request, const ModuleLibrary& module, std::ostream& err) {
    RefuseOutputOverInputs(request.output, request.scene, module);
    std::unique_ptr<HostScene> scene =
        ReadScene(request.scene, request.lenient, request.quiet, err);
    RefuseOutputOverImages(request.output, *scene);
    std::vector<std::string> warnings;
    std::vector<unsigned char> bytes = EncodeSceneFor(*scene, request.output, warnings);
    if (!request.quiet)
        for (const std::string& warning : warnings)
            err << "warning: " << request.output << ": " << warning << '\n';
    WriteFileAtomically(request.output, bytes);
}

void RunPanel(const PanelRequest& request, const ModuleLibrary& module, std::istream& in,
              std::ostream& out, std::ostream& err) {
    // Everything that can keep the outputs from being written is found out first, so that a
    // failure leaves nothing behind.
    for (const std::string* output : {&request.output, &request.save})
        if (!output->empty()) {
            RefuseOutputOverInputs(*output, request.scene, module);
            if (request.script != "-") RefuseOutputOverInput(*output, request.script);
        }
    // The picture is 8-bit sRGB, in whichever format the output's extension names.
    ImageEncoding pictureEncoding;
    if (!request.output.empty()) {
        pictureEncoding.format = FormatForPath(request.output);
        CheckEncoding(pictureEncoding, request.output);
        if (std::string problem = PanelPictureProblem(); !problem.empty())
            throw AppError(request.output, "cannot draw the panel: " + problem);
        CheckFileCanBeWritten(request.output);
    }
    if (!request.save.empty()) CheckFileCanBeWritten(request.save);
    const std::string scriptName = request.script == "-" ? "<stdin>" : request.script;
    PanelScript script = ReadPanelScript(request.script, in, scriptName);

    std::unique_ptr<HostScene> scene = ReadScene(request.scene, request.lenient, false, err);
    for (const std::string* output : {&request.output, &request.save})
        if (!output->empty()) RefuseOutputOverImages(*output, *scene);
    std::string name;
    PanelKind kind = RequestedKind(request, name);
    std::string dump;
    std::vector<unsigned char> picture, sceneFile;
    {
        PanelSession session(*scene, kind, name, request.scene,
                             request.time.value_or(scene->setup.time));
        if (PanelOutcome outcome = session.Run(script); !outcome)
            throw AppError(scriptName + ":" + std::to_string(outcome.line), outcome.why);
        if (request.dump) dump = session.Dump().dump(2) + "\n";
        if (!request.output.empty())
            picture =
                EncodeImage(ImageFromSrgb8(session.Picture()), pictureEncoding, request.output);
    }
    if (!request.save.empty()) {
        std::vector<std::string> warnings;
        sceneFile = EncodeSceneFor(*scene, request.save, warnings);
        for (const std::string& warning : warnings)
            err << "warning: " << request.save << ": " << warning << '\n';
    }
    if (!picture.empty()) WriteFileAtomically(request.output, picture);
    if (!sceneFile.empty()) WriteFileAtomically(request.save, sceneFile);
    out << dump;
}

void RunStudio(const StudioRequest& request, const ModuleLibrary& module, std::ostream& out,
               std::ostream& err) {
    std::unique_ptr<HostScene> scene = ReadScene(request.scene, request.lenient, false, err);
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) throw AppError("velorin studio", "cannot find the program to render with");
    // Every thread the studio starts takes the signals' mask from here.
    StudioServer* running = nullptr;
    std::mutex runningMutex;
    QuitSignals signals([&] {
        std::lock_guard lock(runningMutex);
        if (running) running->Quit();
    });
    StudioSession session(*scene, request.scene, module.Path());
    StudioOptions options;
    options.port = request.port;
    options.program = program.string();
    options.module = module.Path();
    StudioServer server(session, options);
    {
        std::lock_guard lock(runningMutex);
        running = &server;
    }
    out << "Velorin Studio for " << request.scene << " at\n  " << server.Address()
        << "\nOpen it in a browser; closing the page or Ctrl-C stops the studio." << std::endl;
    server.Run();
    {
        std::lock_guard lock(runningMutex);
        running = nullptr;
    }
    out << "Velorin Studio stopped." << std::endl;
}

void RunClasses(const ModuleLibrary& module, std::ostream& out) {
    ULONG version = module.Version();
    out << module.Description() << '\n'
        << "Module:  " << module.Path() << '\n'
        << "Version: " << Hex("0x%08X", version) << " (host release " << LibVersionRelease(version)
        << ", API " << LibVersionApi(version) << ", SDK revision " << LibVersionSdkRevision(version)
        << ")\n\n";
    std::vector<TextRow> rows{{"Class", "Super class", "Class ID", "Category"}};
    for (ClassDesc* desc : module.Classes()) {
        const TCHAR* name = desc->ClassName();
        const TCHAR* category = desc->Category();
        rows.push_back({name && *name ? name : "(no name)", SuperClassText(desc->SuperClassID()),
                        desc->ClassID().ToString(), category && *category ? category : "(none)"});
    }
    PrintTable(rows, out);
}

void RunParams(const ModuleLibrary& module, const std::string& className, std::ostream& out) {
    std::vector<ClassDesc*> classes;
    std::string names;
    for (ClassDesc* desc : module.Classes()) {
        const std::string name = desc->ClassName() ? desc->ClassName() : "";
        if (className.empty() || name == className) classes.push_back(desc);
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (classes.empty())
        throw AppError("velorin", "the module offers no class \"" + className +
                                      "\" (its classes: " + (names.empty() ? "none" : names) + ")");
    PrintParamReference(classes, out);
}
