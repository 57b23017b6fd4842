// A texture map of one fixed colour and bump with two sub-map slots, that counts its updates
// and evaluations and its live instances: the stand-in sub-map of the shading and map tests.
#pragma once

#include "host/core/remap_dir.h"
#include "host/shading/texmap.h"

#include <atomic>

inline constexpr Class_ID FLAT_MAP_CLASS_ID{0x0F1A7000, 0x00000001};

class FlatMap : public Texmap {
public:
    static inline int live = 0;

    explicit FlatMap(AColor color_ = {}, Point3 bump_ = {}) : color(color_), bump(bump_) { ++live; }
    ~FlatMap() override {
        DeleteAllRefsFromMe();
        --live;
    }

    Class_ID ClassID() override { return FLAT_MAP_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = "Flat"; }

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return i == 0 || i == 1 ? subs[i] : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0 || i == 1) subs[i] = static_cast<Texmap*>(target);
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new FlatMap(color, bump);
        static_cast<MtlBase&>(*copy) = *this;
        copy->requirements = requirements;
        copy->validity = validity;
        for (int i = 0; i < 2; ++i) copy->ReplaceReference(i, remap.CloneRef(subs[i]));
        BaseClone(this, copy, remap);
        return copy;
    }

    int NumSubTexmaps() override { return 2; }
    Texmap* GetSubTexmap(int i) override { return i == 0 || i == 1 ? subs[i] : nullptr; }
    void SetSubTexmap(int i, Texmap* m) override {
        if (i == 0 || i == 1) ReplaceReference(i, m);
    }
    TSTR GetSubTexmapSlotName(int i) override {
        return i == 0 ? TSTR("Left") : i == 1 ? TSTR("Right") : TSTR();
    }

    void Update(TimeValue t, Interval& valid) override {
        ++updates;
        lastUpdate = t;
        valid &= validity;
    }
    void Reset() override {}
    Interval Validity(TimeValue) override { return validity; }
    ULONG LocalRequirements(int) override { return requirements; }

    AColor EvalColor(ShadeContext&) override {
        ++colorEvals;
        return color;
    }
    Point3 EvalNormalPerturb(ShadeContext&) override {
        ++bumpEvals;
        return bump;
    }

    AColor color;
    Point3 bump;
    ULONG requirements = 0;
    /// What Update narrows the caller's interval to.
    Interval validity = FOREVER;
    int updates = 0;
    TimeValue lastUpdate = 0;
    std::atomic<int> colorEvals{0};
    std::atomic<int> bumpEvals{0};
    Texmap* subs[2] = {nullptr, nullptr};
};
