// Writing the program's scene as a JSON scene description, with every key the JSON reader
// takes, so that reading it back gives the same numbers and pixels.
#pragma once

#include "app/scene/host_scene.h"

#include <string>
#include <vector>

/// The JSON scene of `scene`: gizmos with their placement and parameters (constants or keys),
/// maps and materials with their picks, the setup. Maps and materials that hang inside others
/// without being named roots are written too, under names of their own. What the JSON cannot
/// say is written as near as it can be and told in `warnings`, one line each: an animated
/// colour or material value (the reader takes a constant: the value at the scene's time), a
/// map or material of a class it has no type for (left out, null where it was used). Image
/// paths are written relative to `imageFolder` where they lie below it (the folder the JSON
/// goes to), else absolute.
std::string WriteSceneJson(HostScene& scene, std::vector<std::string>& warnings,
                           const std::string& imageFolder = {});
