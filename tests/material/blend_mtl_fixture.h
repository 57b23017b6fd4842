// The gizmo scene with blend materials to test: materials made here are freed at the end, and
// every recording sub-material a test made must be gone by then too.
#pragma once

#include "gizmos/gizmo_blocks.h"
#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/shading/plain_shade_context.h"
#include "material/gizmo_blend_mtl.h"
#include "tests/material/recording_mtl.h"
#include "tests/support/gizmo_scene.h"

#include <string>
#include <vector>

// Colours of the recording sub-materials the shading tests put into slots 0, 1 and 2.
inline constexpr Color RED{1, 0, 0};
inline constexpr Color GREEN{0, 1, 0};
inline constexpr Color BLUE{0, 0, 1};

class BlendMtlFixture : public GizmoScene {
protected:
    void SetUp() override {
        GizmoScene::SetUp();
        AnimateOff();
        RecordingMtl::live = 0;
        mtl = NewMtl();
    }
    void TearDown() override {
        AnimateOff();
        theHold.ResetForTests();
        for (ReferenceTarget* m : kept) m->DeleteMe();
        GizmoScene::TearDown();
        EXPECT_EQ(RecordingMtl::live, 0) << "sub-materials left alive";
    }
    /// A new material that nothing refers to, freed at the end of the test.
    GizmoBlendMtl* NewMtl() { return Keep(new GizmoBlendMtl); }
    /// Frees `m` (a material nothing refers to) at the end of the test.
    template <class T>
    T* Keep(T* m) {
        kept.push_back(m);
        return m;
    }
    /// Puts a new recording sub-material shading `color` into slot `slot` of `m`.
    static RecordingMtl* Rec(GizmoBlendMtl* m, int slot, Color color, Color transparency = {},
                             float ior = 1.0f) {
        auto* sub = new RecordingMtl(color, transparency, ior);
        m->SetSubMtl(slot, sub);
        return sub;
    }
    /// A sphere node at `pos` with the given radii and Intensity in percent.
    INode* Sphere(float startRadius, float endRadius, const Point3& pos, float intensity = 100.0f) {
        auto* gizmo = new SphereGizmo;
        gizmo->pblock->SetValue(SPHERE_START_RADIUS, 0, startRadius);
        gizmo->pblock->SetValue(SPHERE_END_RADIUS, 0, endRadius);
        gizmo->pblock->SetValue(SPHERE_INTENSITY, 0, intensity);
        return AddNode(gizmo, pos);
    }
    /// The gizmo entries of `m` as "slot:node" ("-1:-" for a free entry), in entry order.
    static std::vector<std::string> Entries(const GizmoBlendMtl* m) {
        std::vector<std::string> entries;
        for (int j = 0; j < m->NumGizmoEntries(); ++j) {
            INode* node = m->GetGizmoNode(j);
            entries.push_back(std::to_string(m->GetGizmoSlot(j)) + ":" +
                              (node ? node->GetName() : "-"));
        }
        return entries;
    }
    static void Update(GizmoBlendMtl* m, TimeValue t = 0) {
        Interval valid = FOREVER;
        m->Update(t, valid);
    }
    /// `m` shaded at world point `p` (camera space is world space here), time 0.
    static ShadeOutput ShadeAt(GizmoBlendMtl* m, const Point3& p) {
        PlainShadeContext sc;
        sc.SetPoint(p);
        m->Shade(sc);
        return sc.out;
    }

    GizmoBlendMtl* mtl = nullptr;
    std::vector<ReferenceTarget*> kept;
};
