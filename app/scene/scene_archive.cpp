#include "app/scene/scene_archive.h"

#include "app/base/app_error.h"
#include "app/base/atomic_file.h"
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "app/scene/json_scene_writer.h"
#include "app/scene/scene_images.h"
#include "host/core/iload.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace {

/// The payload of the scene file's application chunk, as offsets into the file.
std::optional<std::pair<std::size_t, std::size_t>>
FindAppChunk(std::span<const unsigned char> bytes) {
    MemoryLoad iload(bytes, FILE_HEADER_SIZE);
    std::optional<std::pair<std::size_t, std::size_t>> found;
    // IO_END ends the walk at the chunk; the reader has checked the file's chunks already.
    LoadChunks(&iload, [&](USHORT id) {
        if (id != SCENE_APP_CHUNK) return IO_OK;
        auto start = static_cast<std::size_t>(iload.CurrentOffset());
        found = std::make_pair(start, start + iload.CurChunkLength());
        return IO_END;
    });
    return found;
}

} // namespace

std::vector<unsigned char> EncodeSceneFile(const HostScene& scene, const std::string& name) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (WriteScene(scene.Contents(), bytes, error) != IO_OK)
        throw AppError(name, "cannot save the scene: " + error);
    return bytes;
}

void SaveSceneFile(const HostScene& scene, const std::string& path) {
    WriteFileAtomically(path, EncodeSceneFile(scene, path));
}

bool IsJsonScenePath(const std::string& path) {
    constexpr std::string_view EXTENSION = ".json";
    if (path.size() < EXTENSION.size()) return false;
    std::string tail = path.substr(path.size() - EXTENSION.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == EXTENSION;
}

std::vector<unsigned char> EncodeSceneFor(HostScene& scene, const std::string& path,
                                          std::vector<std::string>& warnings) {
    if (!IsJsonScenePath(path)) return EncodeSceneFile(scene, path);
    std::error_code ignored;
    const std::string folder =
        std::filesystem::absolute(std::filesystem::path(path), ignored).parent_path().string();
    std::string text = WriteSceneJson(scene, warnings, folder);
    return {text.begin(), text.end()};
}

std::unique_ptr<HostScene> LoadSceneFile(std::span<const unsigned char> bytes,
                                         const std::string& name,
                                         std::vector<std::string>& warnings) {
    LoadedScene loaded;
    SceneLoadReport report;
    if (ReadScene(bytes, loaded, report) != IO_OK)
        throw SceneError::InSceneFile(name, report.offset, report.error);
    for (const std::string& warning : report.warnings) warnings.push_back(name + ": " + warning);

    // Everything read is in the scene's keeping before anything can fail.
    auto scene = std::make_unique<HostScene>();
    for (INode* node : loaded.nodes) scene->AddGizmoNode(node);
    for (const SceneRoot& root : loaded.roots) scene->AddRoot(root.name, root.target);

    auto app = FindAppChunk(bytes);
    if (!app)
        throw SceneError::InSceneFile(name, bytes.size(),
                                      "not a velorin scene: the file has no application data");
    HostScene& s = *scene;
    s.setup = DecodeSceneSetup(
        bytes, app->first, app->second, [&s](int i) { return s.IsMaterialRoot(i); }, name);
    GetCOREInterface()->SetTime(s.setup.time);
    LoadSceneImages(s, name, warnings);
    return scene;
}

std::unique_ptr<HostScene> LoadScene(const std::string& path, std::vector<std::string>& losses,
                                     std::vector<std::string>* settings) {
    const bool standardInput = path == STANDARD_INPUT;
    const std::string name = standardInput ? STANDARD_INPUT_NAME : path;
    std::vector<unsigned char> bytes = ReadInputFile(standardInput ? "/dev/stdin" : path);
    if (IsSceneFile(bytes)) return LoadSceneFile(bytes, name, losses);
    std::string text(bytes.begin(), bytes.end());
    bytes = {}; // the text is all the parse needs
    return BuildSceneFromJson(JsonDocument::Parse(std::move(text), name), settings);
}
