// The image files a scene's bitmaps name: where a path in a scene points, how the writer puts
// it back, and reading the images of a scene file's bitmaps once it is loaded.
#pragma once

#include "app/scene/host_scene.h"

#include <functional>
#include <string>
#include <vector>

/// The absolute path of `file` as the scene named `sceneName` gives it: a relative path
/// starts from the scene's folder (the current folder for standard input, whose name has
/// none), as an artist who keeps textures beside the scene expects.
std::string ResolveImagePath(const std::string& file, const std::string& sceneName);

/// `absolute` as a scene in `folder` names it: relative when it lies in that folder or below
/// it, so that a scene and its textures move together; absolute otherwise, and when `folder`
/// is empty.
std::string ImagePathFrom(const std::string& absolute, const std::string& folder);

class BitmapTex;

/// Calls `visit` once with every bitmap that `scene`'s roots reach.
void ForEachBitmap(const HostScene& scene, const std::function<void(BitmapTex&)>& visit);

/// The image files `scene`'s bitmaps name (absolute once the scene is read), each once.
std::vector<std::string> SceneImageFiles(const HostScene& scene);

/// Throws AppError when `output` is one of the images `scene`'s bitmaps read: writing over a
/// texture loses the picture the scene was painted with.
void RefuseOutputOverImages(const std::string& output, const HostScene& scene);

/// Reads the image of every bitmap of `scene`, whose paths resolve from the scene file
/// `sceneName`. A bitmap whose image cannot be read stays without one (it shades black), told
/// in `losses` as "NAME: bitmap "Stone": cannot read image PATH: reason".
void LoadSceneImages(HostScene& scene, const std::string& sceneName,
                     std::vector<std::string>& losses);
