// The gizmo scene with blend maps to test: maps made here are freed at the end, and every
// flat sub-map a test made must be gone by then too.
#pragma once

#include "gizmos/gizmo_blocks.h"
#include "host/core/animate.h"
#include "host/core/hold.h"
#include "map/gizmo_blend_map.h"
#include "tests/host/shading/flat_map.h"
#include "tests/support/gizmo_scene.h"

#include <vector>

class MapFixture : public GizmoScene {
protected:
    void SetUp() override {
        GizmoScene::SetUp();
        AnimateOff();
        FlatMap::live = 0;
        map = NewMap();
    }
    void TearDown() override {
        AnimateOff();
        theHold.ResetForTests();
        for (ReferenceTarget* m : maps) m->DeleteMe();
        GizmoScene::TearDown();
        EXPECT_EQ(FlatMap::live, 0) << "sub-maps left alive";
    }
    /// A new map that nothing refers to, freed at the end of the test.
    GizmoBlendMap* NewMap() { return Keep(new GizmoBlendMap); }
    /// Frees `m` (a map or clone nothing refers to) at the end of the test.
    template <class T>
    T* Keep(T* m) {
        maps.push_back(m);
        return m;
    }
    /// A sphere node at `pos` with the given radii and Intensity in percent.
    INode* Sphere(float startRadius, float endRadius, const Point3& pos, float intensity = 100.0f) {
        auto* gizmo = new SphereGizmo;
        gizmo->pblock->SetValue(SPHERE_START_RADIUS, 0, startRadius);
        gizmo->pblock->SetValue(SPHERE_END_RADIUS, 0, endRadius);
        gizmo->pblock->SetValue(SPHERE_INTENSITY, 0, intensity);
        return AddNode(gizmo, pos);
    }
    /// The map's slots as node names, "-" for an empty slot.
    static std::vector<std::string> Slots(GizmoBlendMap* m) {
        std::vector<std::string> names;
        for (int i = 0; i < m->NumGizmoSlots(); ++i)
            names.push_back(m->GetGizmoNode(i) ? m->GetGizmoNode(i)->GetName() : "-");
        return names;
    }

    GizmoBlendMap* map = nullptr;
    std::vector<ReferenceTarget*> maps;
};
