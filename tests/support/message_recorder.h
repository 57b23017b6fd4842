// A maker for tests that refers to anything through numbered slots and records every message
// it hears, so a test can see what reached the holder of a node, a block or a gizmo. Header
// only, so host-layer tests can use it without the module's fixtures.
#pragma once

#include "host/core/reference_target.h"

#include <vector>

class MessageRecorder : public ReferenceTarget {
public:
    struct Heard {
        RefTargetHandle from;
        RefMessage message;
    };

    ~MessageRecorder() override { DeleteAllRefsFromMe(); }

    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override {
        return i >= 0 && i < NumRefs() ? refs[static_cast<size_t>(i)] : nullptr;
    }
    /// Grows the slots as the host fills them.
    void SetReference(int i, RefTargetHandle target) override {
        if (i < 0) return;
        if (i >= NumRefs()) refs.resize(static_cast<size_t>(i) + 1, nullptr);
        refs[static_cast<size_t>(i)] = target;
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&,
                               RefMessage message) override {
        heard.push_back({hTarget, message});
        return REF_SUCCEED;
    }

    /// How many messages `message` arrived.
    int Count(RefMessage message) const {
        int n = 0;
        for (const Heard& h : heard) n += h.message == message;
        return n;
    }

    std::vector<RefTargetHandle> refs;
    std::vector<Heard> heard;
};
