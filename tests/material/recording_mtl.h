// A sub-material for the blend material's tests: one fixed result, an optional bent normal,
// and a record of what it was called with (normals, colour queries, updates, live instances).
#pragma once

#include "host/core/remap_dir.h"
#include "host/shading/mtl.h"

#include <atomic>
#include <vector>

inline constexpr Class_ID RECORDING_MTL_CLASS_ID{0x0F1A7000, 0x00000002};

class RecordingMtl : public Mtl {
public:
    struct Query {
        int mtlNum;
        BOOL backFace;
        bool operator==(const Query&) const = default;
    };

    static inline int live = 0;

    explicit RecordingMtl(Color color_ = {}, Color transparency_ = {}, float ior_ = 1.0f)
        : color(color_), transparency(transparency_), ior(ior_) {
        ++live;
    }
    ~RecordingMtl() override {
        DeleteAllRefsFromMe();
        --live;
    }

    Class_ID ClassID() override { return RECORDING_MTL_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = "Recording"; }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new RecordingMtl(color, transparency, ior);
        static_cast<MtlBase&>(*copy) = *this;
        copy->cloneOf = this;
        BaseClone(this, copy, remap);
        return copy;
    }

    void Update(TimeValue t, Interval& valid) override {
        ++updates;
        lastUpdate = t;
        valid &= validity;
    }
    void Reset() override {}
    Interval Validity(TimeValue) override { return validity; }

    /// Writes its result over the whole output, as a material does; with `bump` set it also
    /// bends the normal and leaves it bent.
    void Shade(ShadeContext& sc) override {
        ++shadeCalls;
        normalsSeen.push_back(sc.Normal());
        if (bends) sc.SetNormal(bump);
        sc.out.c = color;
        sc.out.t = transparency;
        sc.out.ior = ior;
    }

    Color GetAmbient(int m, BOOL b) override { return Asked(m, b, ambient); }
    Color GetDiffuse(int m, BOOL b) override { return Asked(m, b, diffuse); }
    Color GetSpecular(int m, BOOL b) override { return Asked(m, b, specular); }
    float GetShininess(int m, BOOL b) override { return Asked(m, b, shininess); }
    float GetShinStr(int m, BOOL b) override { return Asked(m, b, shinStr); }
    float GetXParency(int m, BOOL b) override { return Asked(m, b, xparency); }
    float WireSize(int m, BOOL b) override { return Asked(m, b, wireSize); }
    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(Color c, TimeValue) override { diffuse = c; }
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}

    /// Makes Shade set the normal to `n`.
    void BendNormalTo(const Point3& n) {
        bends = true;
        bump = n;
    }

    Color color, transparency;
    float ior;
    Color ambient{0.1f, 0.1f, 0.1f}, diffuse{0.2f, 0.2f, 0.2f}, specular{0.3f, 0.3f, 0.3f};
    float shininess = 0.4f, shinStr = 0.5f, xparency = 0.6f, wireSize = 0.7f;
    /// What Update narrows the caller's interval to.
    Interval validity = FOREVER;

    std::atomic<int> shadeCalls{0};
    std::vector<Point3> normalsSeen;
    std::vector<Query> queries;
    int updates = 0;
    TimeValue lastUpdate = 0;
    /// The material this one was cloned from; null for an original.
    RecordingMtl* cloneOf = nullptr;

private:
    template <class T>
    T Asked(int m, BOOL b, T value) {
        queries.push_back({m, b});
        return value;
    }

    bool bends = false;
    Point3 bump;
};

inline std::ostream& operator<<(std::ostream& os, const RecordingMtl::Query& q) {
    return os << "(mtlNum " << q.mtlNum << ", backFace " << q.backFace << ")";
}
