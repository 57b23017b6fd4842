// Writing a scene file: the scene's nodes, every object reachable from them and from the
// named roots (each saved once, however often it is referred to), and the application's data.
#pragma once

#include "host/scenefile/scene_file.h"

/// Replaces `out` with the scene file of `scene`. IO_ERROR, with `out` untouched and `error`
/// saying why, for a null or repeated node, an object whose Save fails or leaves its chunks
/// unbalanced, or a scene too large for the chunk format.
IOResult WriteScene(const SceneContents& scene, std::vector<unsigned char>& out,
                    std::string& error);
