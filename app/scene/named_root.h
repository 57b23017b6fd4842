// Finding a map or material of the scene by the name a user gave, with a message that names
// the scene's own when there is none: what every command that takes --map or --material says.
#pragma once

#include "app/base/app_error.h"
#include "app/scene/host_scene.h"

#include <string>

/// A message names at most this many of the scene's maps, materials, gizmos or fields: a scene
/// of 100,000 made a line of a megabyte.
inline constexpr int NAMES_LISTED = 10;

/// The names a message lists: the first NAMES_LISTED, then how many more there are.
class NameList {
public:
    /// Adds `text` as the message shows it.
    void Add(const std::string& text) {
        if (count++ < NAMES_LISTED) listed.append(listed.empty() ? "" : ", ").append(text);
    }
    /// Adds `name` in double quotes.
    void AddQuoted(const std::string& name) {
        if (count++ < NAMES_LISTED)
            listed.append(listed.empty() ? "\"" : ", \"").append(name) += '"';
    }
    /// `"A", "B" and 3 more`, or "none".
    std::string Text() const {
        if (count == 0) return "none";
        if (count <= NAMES_LISTED) return listed;
        return listed + " and " + std::to_string(count - NAMES_LISTED) + " more";
    }

private:
    std::string listed;
    int count = 0;
};

/// `found`, the scene's `kind` named `name`; when it is null, throws an AppError naming `file`
/// and the scene's roots of that kind instead (a NameList of them).
template <class Kind>
Kind& NamedRoot(Kind* found, const HostScene& scene, const std::string& file, const char* kind,
                const std::string& name) {
    if (found) return *found;
    NameList names;
    for (int i = 0; i < scene.NumRoots(); ++i)
        if (dynamic_cast<Kind*>(scene.RootTarget(i))) names.AddQuoted(scene.RootName(i));
    throw AppError(file, std::string("no ") + kind + " named \"" + name + "\" (the scene's " +
                             kind + "s: " + names.Text() + ")");
}
