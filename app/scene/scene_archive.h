// Scenes on disk: saving the host scene as a scene file, and reading a SCENE argument, which
// may be a JSON scene description or a scene file, told apart by its content.
#pragma once

#include "app/scene/host_scene.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

/// The scene file of `scene`. Throws AppError naming `name` when the host cannot write it.
std::vector<unsigned char> EncodeSceneFile(const HostScene& scene, const std::string& name);

/// Writes the scene file of `scene` to `path` atomically; throws AppError naming `path`.
void SaveSceneFile(const HostScene& scene, const std::string& path);

/// TRUE when `path` ends in ".json" (in any case): a scene saved there is written as JSON.
bool IsJsonScenePath(const std::string& path);
/// What saving `scene` to `path` writes: a JSON scene for a .json path (what JSON cannot say
/// is told in `warnings`; image paths relative to its folder where they lie below it), else a
/// scene file (image paths absolute). Throws AppError naming `path`.
std::vector<unsigned char> EncodeSceneFor(HostScene& scene, const std::string& path,
                                          std::vector<std::string>& warnings);

/// The scene the scene file `bytes` holds; its nodes join the host's scene. Classes no loaded
/// module offers are left out, and bitmaps whose images cannot be read stay without, with one
/// line each in `warnings`; relative image paths start from the folder of `name`. Throws SceneError
/// "NAME:OFFSET: message" for a damaged file, leaving nothing of it behind.
std::unique_ptr<HostScene> LoadSceneFile(std::span<const unsigned char> bytes,
                                         const std::string& name,
                                         std::vector<std::string>& warnings);

/// The SCENE argument that reads the scene from standard input, and the name its messages give.
inline constexpr const char* STANDARD_INPUT = "-";
inline constexpr const char* STANDARD_INPUT_NAME = "<stdin>";

/// Reads the scene at `path` (standard input for STANDARD_INPUT): a scene file when it starts
/// like one, else a JSON scene. Throws AppError when it cannot be read, SceneError for a fault
/// in it. Objects of a scene file left out, since no module offers their class, are told in
/// `losses`; settings of a JSON scene that do nothing or that the module changes before use in
/// `settings` when given; one line each.
std::unique_ptr<HostScene> LoadScene(const std::string& path, std::vector<std::string>& losses,
                                     std::vector<std::string>* settings = nullptr);
