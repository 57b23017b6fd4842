// The gizmo scene with blend maps to test: maps made here are freed at the end, and every
// flat sub-map a test made must be gone by then too.
#pragma once

#include "map/gizmo_blend_map.h"
#include "tests/host/shading/flat_map.h"
#include "tests/support/blend_owner_fixture.h"

#include <string>
#include <vector>

class MapFixture : public BlendOwnerFixture {
protected:
    void SetUp() override {
        BlendOwnerFixture::SetUp();
        FlatMap::live = 0;
        map = NewMap();
    }
    void TearDown() override {
        BlendOwnerFixture::TearDown();
        EXPECT_EQ(FlatMap::live, 0) << "sub-maps left alive";
    }
    /// A new map that nothing refers to, freed at the end of the test.
    GizmoBlendMap* NewMap() { return Keep(new GizmoBlendMap); }
    /// The map's slots as node names, "-" for an empty slot.
    static std::vector<std::string> Slots(GizmoBlendMap* m) {
        std::vector<std::string> names;
        for (int i = 0; i < m->NumGizmoSlots(); ++i)
            names.push_back(m->GetGizmoNode(i) ? m->GetGizmoNode(i)->GetName() : "-");
        return names;
    }

    GizmoBlendMap* map = nullptr;
};
