// A maker for tests that refers to anything through numbered slots and records every message
// it hears, so a test can see what reached the holder of a node, a block or a gizmo.
#pragma once

#include "host/core/reference_target.h"

#include <vector>

class MessageRecorder : public ReferenceTarget {
public:
    struct Heard {
        RefTargetHandle from;
        RefMessage message;
    };

    ~MessageRecorder() override;

    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override;
    /// Grows the slots as the host fills them.
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;

    /// How many messages `message` arrived.
    int Count(RefMessage message) const;

    std::vector<RefTargetHandle> refs;
    std::vector<Heard> heard;
};
