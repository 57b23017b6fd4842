// The gizmo scene with blend materials to test: materials made here are freed at the end, and
// every recording sub-material a test made must be gone by then too.
#pragma once

#include "host/shading/plain_shade_context.h"
#include "material/gizmo_blend_mtl.h"
#include "tests/material/recording_mtl.h"
#include "tests/support/blend_owner_fixture.h"

#include <string>
#include <vector>

// Colours of the recording sub-materials the shading tests put into slots 0, 1 and 2.
inline constexpr Color RED{1, 0, 0};
inline constexpr Color GREEN{0, 1, 0};
inline constexpr Color BLUE{0, 0, 1};

class BlendMtlFixture : public BlendOwnerFixture {
protected:
    void SetUp() override {
        BlendOwnerFixture::SetUp();
        RecordingMtl::live = 0;
        mtl = NewMtl();
    }
    void TearDown() override {
        BlendOwnerFixture::TearDown();
        EXPECT_EQ(RecordingMtl::live, 0) << "sub-materials left alive";
    }
    /// A new material that nothing refers to, freed at the end of the test.
    GizmoBlendMtl* NewMtl() { return Keep(new GizmoBlendMtl); }
    /// Puts a new recording sub-material shading `color` into slot `slot` of `m`.
    static RecordingMtl* Rec(GizmoBlendMtl* m, int slot, Color color, Color transparency = {},
                             float ior = 1.0f) {
        auto* sub = new RecordingMtl(color, transparency, ior);
        m->SetSubMtl(slot, sub);
        return sub;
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
};
