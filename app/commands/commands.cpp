#include "app/commands/commands.h"

#include "app/base/app_error.h"
#include "app/base/atomic_file.h"
#include "app/base/same_file.h"
#include "app/commands/demo_scene.h"
#include "app/eval/point_eval.h"
#include "app/image/png_writer.h"
#include "app/render/renderer.h"
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "app/scene/scene_archive.h"
#include "host/core/class_desc.h"
#include "host/library/plugin_api.h"
#include "host/shading/mtl.h"
#include "host/shading/texmap.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

std::unique_ptr<HostScene> ReadScene(const std::string& path, std::ostream& err) {
    std::vector<std::string> warnings;
    std::unique_ptr<HostScene> scene = LoadScene(path, warnings);
    for (const std::string& warning : warnings) err << "warning: " << warning << '\n';
    return scene;
}

/// `found`, the scene's `kind` named `name`; when it is null, throws naming the scene's roots
/// of that kind instead.
template <class Kind>
Kind& Named(Kind* found, const HostScene& scene, const std::string& file, const char* kind,
            const std::string& name) {
    if (found) return *found;
    std::string names;
    for (int i = 0; i < scene.NumRoots(); ++i)
        if (dynamic_cast<Kind*>(scene.RootTarget(i)))
            names += (names.empty() ? "\"" : ", \"") + scene.RootName(i) + "\"";
    throw AppError(file, std::string("no ") + kind + " named \"" + name + "\" (the scene's " +
                             kind + "s: " + (names.empty() ? "none" : names) + ")");
}

/// Refuses an output that would replace the scene being read or the module that reads it.
void RefuseOutputOverInputs(const std::string& output, const std::string& scene,
                            const ModuleLibrary& module) {
    if (!scene.empty()) RefuseOutputOverInput(output, scene);
    RefuseOutputOverInput(output, module.Path());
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

void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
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
        out << line << '\n';
    }
}

} // namespace

void RunRender(const RenderRequest& request, const ModuleLibrary& module, std::ostream& err) {
    RefuseOutputOverInputs(request.output, request.scene, module);
    std::unique_ptr<HostScene> scene =
        request.scene.empty()
            ? BuildSceneFromJson(JsonDocument::Parse(DEMO_SCENE_JSON, DEMO_SCENE_NAME))
            : ReadScene(request.scene, err);
    RenderOptions options;
    options.width = request.width.value_or(scene->setup.camera.width);
    options.height = request.height.value_or(scene->setup.camera.height);
    options.threads = request.threads;
    options.time = request.time.value_or(scene->setup.time);
    options.overlay = request.overlay;

    CheckFileCanBeWritten(request.output);
    Progress progress(err, ProgressStyleFor(request.quiet, STDERR_FILENO), options.width,
                      options.height, SteadySeconds, TerminalColumns(STDERR_FILENO));
    options.progress = &progress;
    Image image = RenderScene(*scene, options);
    progress.Finish();
    WritePng(image, request.output);
}

void RunEval(const EvalRequest& request, std::istream& in, std::ostream& out, std::ostream& err) {
    std::unique_ptr<HostScene> scene = ReadScene(request.scene, err);
    TimeValue t = request.time.value_or(scene->setup.time);
    Texmap* map = nullptr;
    Mtl* mtl = nullptr;
    if (request.map)
        map = &Named(scene->FindMap(*request.map), *scene, request.scene, "map", *request.map);
    else
        mtl = &Named(scene->FindMaterial(request.material.value_or("")), *scene, request.scene,
                     "material", request.material.value_or(""));

    std::ifstream file;
    if (!request.points.empty()) file = OpenPoints(request.points);
    std::istream& points = request.points.empty() ? in : file;
    const std::string pointsName = request.points.empty() ? "<stdin>" : request.points;
    if (map)
        EvalMapAtPoints(*scene, *map, t, points, pointsName, out);
    else
        EvalMaterialAtPoints(*scene, *mtl, t, points, pointsName, out);
}

void RunSave(const SaveRequest& request, const ModuleLibrary& module, std::ostream& err) {
    RefuseOutputOverInputs(request.output, request.scene, module);
    std::unique_ptr<HostScene> scene = ReadScene(request.scene, err);
    SaveSceneFile(*scene, request.output);
}

void RunClasses(const ModuleLibrary& module, std::ostream& out) {
    ULONG version = module.Version();
    out << module.Description() << '\n'
        << "Module:  " << module.Path() << '\n'
        << "Version: " << Hex("0x%08X", version) << " (host release " << LibVersionRelease(version)
        << ", API " << LibVersionApi(version) << ", SDK revision " << LibVersionSdkRevision(version)
        << ")\n\n";
    std::vector<std::vector<std::string>> rows{{"Class", "Super class", "Class ID", "Category"}};
    for (ClassDesc* desc : module.Classes()) {
        const TCHAR* name = desc->ClassName();
        const TCHAR* category = desc->Category();
        rows.push_back({name && *name ? name : "(no name)", SuperClassText(desc->SuperClassID()),
                        desc->ClassID().ToString(), category && *category ? category : "(none)"});
    }
    PrintTable(rows, out);
}
