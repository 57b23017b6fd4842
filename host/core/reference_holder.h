// A maker that does nothing but hold references, one an index, for whoever keeps objects alive
// without being an object of the scene itself: the scene its nodes, a program its roots.
#pragma once

#include "host/core/reference_maker.h"
#include "host/core/reference_target.h"

#include <cstddef>
#include <vector>

/// Holds targets of type T. Indices are never reused or compacted: undo records name them.
template <class T = ReferenceTarget>
class ReferenceHolder : public ReferenceMaker {
public:
    ReferenceHolder() = default;
    ReferenceHolder(const ReferenceHolder&) = delete;
    ReferenceHolder& operator=(const ReferenceHolder&) = delete;
    ~ReferenceHolder() override { DeleteAllRefsFromMe(); }

    int NumRefs() override { return static_cast<int>(held.size()); }
    RefTargetHandle GetReference(int i) override {
        return i >= 0 && i < NumRefs() ? held[static_cast<std::size_t>(i)] : nullptr;
    }
    void SetReference(int i, RefTargetHandle target) override {
        if (i < 0) return;
        if (i >= NumRefs()) held.resize(static_cast<std::size_t>(i) + 1, nullptr);
        held[static_cast<std::size_t>(i)] = dynamic_cast<T*>(target);
    }

    /// Holds `target` (null holds nothing) at a new index and returns it; -1 when the
    /// reference system refuses the reference.
    int Hold(T* target) {
        int index = NumRefs();
        held.push_back(nullptr);
        if (target && MakeRefByID(FOREVER, index, target) != REF_SUCCEED) return -1;
        return index;
    }
    /// Target i, or null for an index that holds nothing.
    T* Held(int i) const {
        return i >= 0 && i < static_cast<int>(held.size()) ? held[static_cast<std::size_t>(i)]
                                                           : nullptr;
    }
    /// Every index's target, null where it holds nothing.
    const std::vector<T*>& AllHeld() const { return held; }

private:
    std::vector<T*> held;
};
