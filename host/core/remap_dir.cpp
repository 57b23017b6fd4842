#include "host/core/remap_dir.h"

#include "host/core/reference_target.h"

RefTargetHandle RemapDir::CloneRef(RefTargetHandle from) {
    if (!from) return nullptr;
    if (ReferenceTarget* made = FindMapping(from)) return made;
    ReferenceTarget* to = from->Clone(*this);
    if (to && !FindMapping(from)) AddEntry(from, to);
    return to;
}

RefTargetHandle RemapDir::FindMapping(RefTargetHandle from) const {
    auto it = clones_.find(from);
    return it == clones_.end() ? nullptr : it->second;
}

void RemapDir::AddEntry(RefTargetHandle from, RefTargetHandle to) {
    clones_[from] = to;
}

RefTargetHandle CloneRefHierarchy(RefTargetHandle root) {
    RemapDir remap;
    return remap.CloneRef(root);
}
