// Finding a map or material of the scene by the name a user gave, with a message that names
// the scene's own when there is none: what every command that takes --map or --material says.
#pragma once

#include "app/base/app_error.h"
#include "app/scene/host_scene.h"

#include <string>

/// A message names at most this many of the scene's maps or materials: a scene of 100,000
/// made a line of a megabyte.
inline constexpr int NAMES_LISTED = 10;

/// `found`, the scene's `kind` named `name`; when it is null, throws an AppError naming `file`
/// and the scene's roots of that kind instead (the first NAMES_LISTED, and how many more).
template <class Kind>
Kind& NamedRoot(Kind* found, const HostScene& scene, const std::string& file, const char* kind,
                const std::string& name) {
    if (found) return *found;
    std::string names;
    int count = 0;
    for (int i = 0; i < scene.NumRoots(); ++i) {
        if (!dynamic_cast<Kind*>(scene.RootTarget(i))) continue;
        if (count++ < NAMES_LISTED)
            names += (names.empty() ? "\"" : ", \"") + scene.RootName(i) + "\"";
    }
    if (count > NAMES_LISTED) names += " and " + std::to_string(count - NAMES_LISTED) + " more";
    throw AppError(file, std::string("no ") + kind + " named \"" + name + "\" (the scene's " +
                             kind + "s: " + (names.empty() ? "none" : names) + ")");
}
