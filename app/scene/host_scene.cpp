#include "app/scene/host_scene.h"

#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/shading/mtl.h"
#include "host/shading/std_mtl.h"
#include "host/shading/texmap.h"

HostScene::HostScene() : holder(std::make_unique<ReferenceHolder<>>()) {
    defaultMaterial = NewDefaultStdMat();
    holder->Hold(defaultMaterial);
}

HostScene::~HostScene() {
    holder->DeleteAllRefsFromMe();
    for (INode* node : gizmoNodes) GetCOREInterface()->DeleteNode(node);
}

int HostScene::AddRoot(const std::string& name, ReferenceTarget* target) {
    roots.push_back({name, holder->Hold(target)});
    return NumRoots() - 1;
}

ReferenceTarget* HostScene::RootTarget(int i) const {
    if (i < 0 || i >= NumRoots()) return nullptr;
    return holder->Held(roots[static_cast<std::size_t>(i)].ref);
}

Texmap* HostScene::FindMap(const std::string& name) const {
    for (int i = 0; i < NumRoots(); ++i)
        if (auto* map = dynamic_cast<Texmap*>(RootTarget(i)); map && RootName(i) == name)
            return map;
    return nullptr;
}

Mtl* HostScene::FindMaterial(const std::string& name) const {
    for (int i = 0; i < NumRoots(); ++i)
        if (auto* mtl = dynamic_cast<Mtl*>(RootTarget(i)); mtl && RootName(i) == name) return mtl;
    return nullptr;
}

bool HostScene::IsMaterialRoot(int i) const {
    return dynamic_cast<Mtl*>(RootTarget(i)) != nullptr;
}

void HostScene::AddGizmoNode(INode* node) {
    gizmoNodes.push_back(node);
    gizmoSet.insert(node);
}

INode* HostScene::FindGizmo(const std::string& name) const {
    // The host's name index, rather than a walk over every gizmo for every name.
    INode* node = GetCOREInterface()->GetINodeByName(name.c_str());
    return node && gizmoSet.contains(node) ? node : nullptr;
}

Mtl* HostScene::ObjectMaterial(int i) const {
    int root = setup.objects[static_cast<std::size_t>(i)].material;
    if (auto* mtl = dynamic_cast<Mtl*>(RootTarget(root))) return mtl;
    return defaultMaterial;
}

void HostScene::Update(TimeValue t) {
    Interval valid = FOREVER;
    defaultMaterial->Update(t, valid);
    for (int i = 0; i < NumRoots(); ++i)
        if (auto* root = dynamic_cast<MtlBase*>(RootTarget(i))) root->Update(t, valid);
}

SceneContents HostScene::Contents() const {
    SceneContents contents;
    contents.nodes = gizmoNodes;
    for (int i = 0; i < NumRoots(); ++i) contents.roots.push_back({RootName(i), RootTarget(i)});
    contents.appData = EncodeSceneSetup(setup);
    return contents;
}
