#include "host/shading/mtl.h"

#include "tests/host/core/test_node.h"
#include "tests/host/shading/flat_map.h"
#include "tests/host/shading/plain_test_mtl.h"

#include <gtest/gtest.h>

namespace {

/// A material with two sub-material slots and one map slot, grey and plain otherwise: enough
/// to see what the base class does with what its subclasses report.
class SlotMtl : public PlainTestMtl {
public:
    void GetClassName(TSTR& s) override { s = "Slots"; }
    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override {
        if (i == 0) return map;
        return i == 1 || i == 2 ? subs[i - 1] : nullptr;
    }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) map = static_cast<Texmap*>(target);
        if (i == 1 || i == 2) subs[i - 1] = static_cast<Mtl*>(target);
    }

    int NumSubTexmaps() override { return 1; }
    Texmap* GetSubTexmap(int i) override { return i == 0 ? map : nullptr; }
    int NumSubMtls() override { return 2; }
    Mtl* GetSubMtl(int i) override { return i == 0 || i == 1 ? subs[i] : nullptr; }
    void SetSubMtl(int i, Mtl* m) override {
        if (i == 0 || i == 1) ReplaceReference(i + 1, m);
    }
    TSTR GetSubMtlSlotName(int i) override {
        return i == 0 ? TSTR("Top") : i == 1 ? TSTR("Bottom") : TSTR();
    }
    ULONG LocalRequirements(int) override { return requirements; }

    void Update(TimeValue, Interval&) override {}
    void Shade(ShadeContext& sc) override { sc.out.c = Color(0.5f, 0.5f, 0.5f); }

    Texmap* map = nullptr;
    Mtl* subs[2] = {nullptr, nullptr};
    ULONG requirements = 0;
};

class MtlTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        FlatMap::live = 0;
        owner = Root("owner");
        top = Held();
    }
    void TearDown() override {
        ReferenceFixture::TearDown();
        EXPECT_EQ(FlatMap::live, 0) << "maps left alive";
    }
    SlotMtl* Held() {
        auto* m = new SlotMtl;
        owner->MakeRefByID(FOREVER, owner->NumRefs(), m);
        return m;
    }

    TestNode* owner = nullptr;
    SlotMtl* top = nullptr;
};

TEST_F(MtlTest, IsAMaterialWithAWireSizeOfOneByDefault) {
    EXPECT_EQ(top->SuperClassID(), MATERIAL_CLASS_ID);
    EXPECT_EQ(top->WireSize(), 1.0f);
    EXPECT_EQ(top->GetSubMtlTVName(5), "") << "no such slot";
}

TEST_F(MtlTest, TheTrackViewNameAddsTheNameOfANamedSubMaterial) {
    auto* named = new SlotMtl;
    named->SetName("Brick");
    top->SetSubMtl(0, named);
    EXPECT_EQ(top->GetSubMtlTVName(0), "Top: Brick");
    top->SetSubMtl(1, new SlotMtl);
    EXPECT_EQ(top->GetSubMtlTVName(1), "Bottom") << "an unnamed sub-material adds nothing";
    top->SetSubMtl(1, nullptr);
    EXPECT_EQ(top->GetSubMtlTVName(1), "Bottom");
}

TEST_F(MtlTest, RequirementsGatherTheMaterialItsMapsAndEverySubMaterialBelow) {
    top->requirements = 0x100;
    auto* sub = new SlotMtl;
    sub->requirements = MTLREQ_XYZ;
    top->SetSubMtl(1, sub);
    auto* map = new FlatMap;
    map->requirements = MTLREQ_UV;
    sub->ReplaceReference(0, map);
    EXPECT_EQ(top->Requirements(0), 0x100u | MTLREQ_XYZ | MTLREQ_UV);
}

TEST_F(MtlTest, DeactivatingTheTreeReachesTheMapsOfSubMaterials) {
    auto* sub = new SlotMtl;
    top->SetSubMtl(0, sub);
    auto* ownMap = new FlatMap;
    auto* subMap = new FlatMap;
    top->ReplaceReference(0, ownMap);
    sub->ReplaceReference(0, subMap);
    for (MtlBase* m : {static_cast<MtlBase*>(top), static_cast<MtlBase*>(sub),
                       static_cast<MtlBase*>(ownMap), static_cast<MtlBase*>(subMap)})
        m->SetMtlFlag(MTL_TEX_DISPLAY_ENABLED);

    // The material editor holds its slots as MtlBase, so the walk must not depend on that.
    MtlBase* asBase = top;
    asBase->DeactivateMapsInTree();
    EXPECT_FALSE(ownMap->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
    EXPECT_FALSE(subMap->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
    EXPECT_FALSE(sub->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
}

} // namespace
