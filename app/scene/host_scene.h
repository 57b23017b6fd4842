// The scene the program works on, as the host holds it: the module's gizmo nodes in the host's
// scene, the maps and materials as named roots, and the program's own setup beside them.
#pragma once

#include "app/scene/scene_setup.h"
#include "host/core/reference_holder.h"
#include "host/scenefile/scene_file.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class INode;
class Mtl;
class MtlBase;
class Texmap;

class HostScene {
public:
    /// An empty scene with the default setup.
    HostScene();
    /// Lets go of every root (freeing what nobody else refers to), then deletes the gizmo
    /// nodes from the host's scene. Must run while the module is still loaded.
    ~HostScene();
    HostScene(const HostScene&) = delete;
    HostScene& operator=(const HostScene&) = delete;

    SceneSetup setup;

    /// Holds `target` (which may be null) as the next root under `name` and returns its index.
    int AddRoot(const std::string& name, ReferenceTarget* target);
    int NumRoots() const { return static_cast<int>(roots.size()); }
    const std::string& RootName(int i) const { return roots[static_cast<std::size_t>(i)].name; }
    ReferenceTarget* RootTarget(int i) const;
    /// The first root named `name` that is a map, or null.
    Texmap* FindMap(const std::string& name) const;
    /// The first root named `name` that is a material, or null.
    Mtl* FindMaterial(const std::string& name) const;
    /// TRUE when root `i` exists and is a material.
    bool IsMaterialRoot(int i) const;

    /// Takes a gizmo node that is in the host's scene into this scene's keeping.
    void AddGizmoNode(INode* node);
    const std::vector<INode*>& GizmoNodes() const { return gizmoNodes; }
    /// The gizmo node named `name`, or null.
    INode* FindGizmo(const std::string& name) const;

    /// The material object `i` of the setup is shaded with: its root, or the host's plain
    /// default material.
    Mtl* ObjectMaterial(int i) const;

    /// Brings every map and material up to date for `t`, as the host does before rendering
    /// or evaluating; each updates what it refers to itself.
    void Update(TimeValue t);

    /// What the scene file stores: the gizmo nodes, the roots and the encoded setup.
    SceneContents Contents() const;

private:
    struct Root {
        std::string name;
        /// Its index in the holder; -1 when the holder refused it.
        int ref;
    };

    // The roots are references of one maker, so the host's lifetime rules apply to them as to
    // any other reference: a map shared by two materials and a root lives until the last lets
    // go.
    std::unique_ptr<ReferenceHolder<>> holder;
    std::vector<Root> roots;
    std::vector<INode*> gizmoNodes;
    std::unordered_set<INode*> gizmoSet;
    Mtl* defaultMaterial = nullptr;
};
