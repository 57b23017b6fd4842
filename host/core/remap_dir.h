// One clone operation: which clone belongs to which original, so that an object reached
// several times while cloning a hierarchy is cloned once and shared again in the copy.
#pragma once

#include "host/core/ref_messages.h"

#include <map>

class RemapDir {
public:
    /// The clone of `from` in this operation, made by its Clone on first request. Null for a
    /// null `from` or one that cannot be cloned.
    RefTargetHandle CloneRef(RefTargetHandle from);
    /// The clone already made for `from`, or null.
    RefTargetHandle FindMapping(RefTargetHandle from) const;
    /// Records `to` as the clone of `from`; a later entry for the same `from` replaces it.
    void AddEntry(RefTargetHandle from, RefTargetHandle to);

private:
    std::map<ReferenceTarget*, ReferenceTarget*> clones_;
};

/// Clones `root` and everything it clones through one remap directory.
RefTargetHandle CloneRefHierarchy(RefTargetHandle root);
