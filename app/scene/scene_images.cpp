#include "app/scene/scene_images.h"

#include "app/base/same_file.h"
#include "host/core/reference_target.h"
#include "host/shading/bitmap_tex.h"

#include <filesystem>
#include <unordered_set>

namespace fs = std::filesystem;

std::string ResolveImagePath(const std::string& file, const std::string& sceneName) {
    if (file.empty()) return file;
    fs::path path(file);
    if (path.is_relative()) path = fs::path(sceneName).parent_path() / path;
    std::error_code ignored; // absolute() fails only without a current folder
    fs::path absolute = fs::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).lexically_normal().string();
}

std::string ImagePathFrom(const std::string& absolute, const std::string& folder) {
    if (folder.empty()) return absolute;
    std::error_code ignored;
    fs::path base = fs::absolute(fs::path(folder), ignored).lexically_normal();
    fs::path relative = fs::path(absolute).lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") return absolute;
    return relative.string();
}

void ForEachBitmap(const HostScene& scene, const std::function<void(BitmapTex&)>& visit) {
    // Every map and material reachable from the roots, each once; a stack of its own, since a
    // chain of references may be a thousand long.
    std::vector<ReferenceTarget*> pending;
    std::unordered_set<ReferenceTarget*> seen;
    for (int i = 0; i < scene.NumRoots(); ++i) pending.push_back(scene.RootTarget(i));
    while (!pending.empty()) {
        ReferenceTarget* target = pending.back();
        pending.pop_back();
        if (!target || !seen.insert(target).second) continue;
        for (int r = 0; r < target->NumRefs(); ++r) pending.push_back(target->GetReference(r));
        if (auto* bitmap = dynamic_cast<BitmapTex*>(target)) visit(*bitmap);
    }
}

std::vector<std::string> SceneImageFiles(const HostScene& scene) {
    std::vector<std::string> files;
    std::unordered_set<std::string> named;
    ForEachBitmap(scene, [&](BitmapTex& bitmap) {
        const std::string& file = bitmap.GetMapName();
        if (!file.empty() && named.insert(file).second) files.push_back(file);
    });
    return files;
}

void LoadSceneImages(HostScene& scene, const std::string& sceneName,
                     std::vector<std::string>& losses) {
    ForEachBitmap(scene, [&](BitmapTex& bitmap) {
        bitmap.SetMapName(ResolveImagePath(bitmap.GetMapName(), sceneName));
        std::string error;
        if (!bitmap.ReloadBitmap(error))
            losses.push_back(sceneName + ": bitmap \"" + bitmap.GetName().str() +
                             "\": cannot read image " + bitmap.GetMapName() + ": " + error +
                             " (it shades black)");
    });
}

void RefuseOutputOverImages(const std::string& output, const HostScene& scene) {
    for (const std::string& image : SceneImageFiles(scene)) RefuseOutputOverInput(output, image);
}
