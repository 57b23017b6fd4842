#include "api/class_ids.h"
#include "host/core/param_dimension.h"
#include "host/core/remap_dir.h"
#include "map/gizmo_blend_map_desc.h"
#include "tests/map/map_fixture.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

Color ColorAt(IParamBlock* pb, int i, TimeValue t) {
    Color c(-1, -1, -1);
    Interval valid = FOREVER;
    EXPECT_TRUE(pb->GetValue(i, t, c, valid)) << "colour " << i;
    return c;
}

IParamBlock* BlockOf(GizmoBlendMap* m) {
    return static_cast<IParamBlock*>(m->GetReference(BLEND_MAP_PBLOCK_REF));
}

using GizmoBlendMapTest = MapFixture;

TEST_F(GizmoBlendMapTest, ANewMapIsBlackOverWhiteWithAnOutputStageAndNothingElse) {
    EXPECT_EQ(map->GetColor(0), Color(0, 0, 0));
    EXPECT_EQ(map->GetColor(1), Color(1, 1, 1));
    IParamBlock* pb = BlockOf(map);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->NumParams(), 2);
    EXPECT_EQ(pb->Version(), 0u);
    EXPECT_EQ(ColorAt(pb, 0, 0), Color(0, 0, 0));
    EXPECT_EQ(ColorAt(pb, 1, 0), Color(1, 1, 1));
    EXPECT_FALSE(pb->GetTrack(0)->IsAnimated()) << "defaults are no animation";
    EXPECT_EQ(map->GetSubTexmap(0), nullptr);
    EXPECT_EQ(map->GetSubTexmap(1), nullptr);
    EXPECT_NE(dynamic_cast<TextureOutput*>(map->GetReference(BLEND_MAP_TEXOUT_REF)), nullptr);
    EXPECT_EQ(map->NumGizmoSlots(), 0);
    EXPECT_EQ(map->NumRefs(), 4);
    EXPECT_EQ(map->GetReference(4), nullptr);
    EXPECT_EQ(map->paramDlg, nullptr);
}

TEST_F(GizmoBlendMapTest, AnswersTheHostsQueriesAsATexture3DMap) {
    TSTR name;
    map->GetClassName(name);
    EXPECT_EQ(name, "VelorinMap");
    EXPECT_EQ(map->ClassID(), GIZMO_BLEND_MAP_CLASS_ID);
    EXPECT_EQ(map->SuperClassID(), TEXMAP_CLASS_ID);
    EXPECT_EQ(map->LocalRequirements(0), MTLREQ_XYZ);
    EXPECT_EQ(map->GetTheUVGen(), nullptr);
    EXPECT_EQ(map->GetTheXYZGen(), nullptr);
    EXPECT_EQ(map->GetTextureTiling(), 3);
    map->InitSlotType(MAPSLOT_ENVIRON);
    EXPECT_EQ(map->MapSlotType(0), MAPSLOT_ENVIRON);

    auto* made = static_cast<ReferenceTarget*>(GetGizmoBlendMapDesc()->Create(FALSE));
    auto* created = dynamic_cast<GizmoBlendMap*>(made);
    ASSERT_NE(created, nullptr) << "the descriptor makes blend maps";
    Keep(created);
    EXPECT_EQ(created->NumRefs(), 4);
}

TEST_F(GizmoBlendMapTest, SubAnimatablesAreBlockSubMapsAndOutputUnderTheirNames) {
    auto* sub = new FlatMap;
    sub->SetName("Map #2");
    map->SetSubTexmap(1, sub);
    const Names want = {"Parameters", "Color 1", "Color 2: Map #2", "Output"};
    ASSERT_EQ(map->NumSubs(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(map->SubAnimName(i).str(), want[i]) << "sub " << i;
        EXPECT_EQ(map->SubNumToRefNum(i), i) << "sub " << i;
        EXPECT_EQ(map->SubAnim(i), map->GetReference(i)) << "sub " << i;
    }
    EXPECT_EQ(map->SubNumToRefNum(4), -1);
    EXPECT_EQ(map->SubAnim(4), nullptr);
}

struct SlotNameCase {
    int index;
    const char* name;
};

std::ostream& operator<<(std::ostream& os, const SlotNameCase& c) {
    return os << "slot " << c.index;
}

class SlotNameTest : public MapFixture, public ::testing::WithParamInterface<SlotNameCase> {};

TEST_P(SlotNameTest, NamesTheTwoSubMapSlotsAndNothingElse) {
    EXPECT_EQ(map->GetSubTexmapSlotName(GetParam().index), GetParam().name)
        << "index " << GetParam().index;
}

INSTANTIATE_TEST_SUITE_P(Indices, SlotNameTest,
                         ::testing::Values(SlotNameCase{0, "Color 1"}, SlotNameCase{1, "Color 2"},
                                           SlotNameCase{2, ""}, SlotNameCase{-1, ""}));

TEST_F(GizmoBlendMapTest, TheBlockAsksTheMapForItsParameterNamesAndDimensions) {
    IParamBlock* pb = BlockOf(map);
    EXPECT_EQ(pb->GetParamName(0), "Base Color");
    EXPECT_EQ(pb->GetParamName(1), "Gizmo Color");
    EXPECT_EQ(pb->GetParamName(2), "");
    EXPECT_EQ(pb->GetParamDim(0), stdColor255Dim);
    EXPECT_EQ(pb->GetParamDim(1), stdColor255Dim);
    EXPECT_EQ(pb->GetParamDim(2), defaultDim);
}

TEST_F(GizmoBlendMapTest, PickedGizmosFillTheFirstFreeSlotAndKeepTheirReferenceNumbers) {
    INode* fourth = Sphere(5, 10, Point3(50, 50, 0));
    ASSERT_TRUE(map->AddGizmo(boxNode, 0));
    ASSERT_TRUE(map->AddGizmo(cylinderNode, 0));
    ASSERT_TRUE(map->AddGizmo(sphereNode, 0));
    EXPECT_EQ(map->NumRefs(), 7);
    EXPECT_EQ(map->GetReference(5), cylinderNode);

    map->RemoveGizmo(1);
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "-", "VelSphere001"}));
    EXPECT_EQ(map->NumRefs(), 7);
    EXPECT_EQ(map->GetReference(6), sphereNode) << "the others keep their reference numbers";
    EXPECT_TRUE(ip->IsSceneNode(cylinderNode)) << "a removed gizmo stays in the scene";

    ASSERT_TRUE(map->AddGizmo(fourth, 0));
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "VelSphere002", "VelSphere001"}));
    EXPECT_EQ(map->NumRefs(), 7);
}

TEST_F(GizmoBlendMapTest, RemoveCountsOccupiedSlotsOnly) {
    map->AddGizmo(boxNode, 0);
    map->AddGizmo(cylinderNode, 0);
    map->AddGizmo(sphereNode, 0);
    map->RemoveGizmo(1);
    // Slots: box, empty, sphere. The second occupied slot is the sphere's.
    map->RemoveGizmo(1);
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "-", "-"}));
    for (int k : {-1, 1, 7}) {
        map->RemoveGizmo(k);
        EXPECT_EQ(Slots(map), (Names{"VelBox001", "-", "-"})) << "k " << k;
    }
}

// Objects the pick filter must refuse: a helper of another class, and an object of another
// super class that carries a gizmo's class id.
class OtherHelper : public HelperObject {
public:
    Class_ID ClassID() override { return Class_ID(0x1234, 0x5678); }
};

class GeometryWithGizmoId : public Object {
public:
    Class_ID ClassID() override { return SPHERE_GIZMO_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
};

TEST_F(GizmoBlendMapTest, AddingRefusesWhatThePickFilterRefusesAndChangesNothing) {
    INode* otherHelper = ip->CreateObjectNode(new OtherHelper);
    INode* geometry = ip->CreateObjectNode(new GeometryWithGizmoId);
    auto* empty = new INode;
    ASSERT_TRUE(ip->AttachNode(empty));
    ASSERT_TRUE(map->AddGizmo(sphereNode, 0));
    struct {
        const char* what;
        INode* node;
    } refused[] = {{"null", nullptr},
                   {"already picked", sphereNode},
                   {"helper of another class", otherHelper},
                   {"geometry with a gizmo's id", geometry},
                   {"node without object", empty}};
    for (const auto& c : refused) {
        EXPECT_FALSE(map->AddGizmo(c.node, 0)) << c.what;
        EXPECT_EQ(map->NumGizmoSlots(), 1) << c.what;
    }
    boxNode->Hide(TRUE);
    EXPECT_TRUE(map->AddGizmo(boxNode, 0)) << "hidden gizmos can be picked";
}

TEST_F(GizmoBlendMapTest, AddingTellsTheMapsDependents) {
    auto* editor = new MessageRecorder;
    editor->MakeRefByID(FOREVER, 0, map);
    std::erase(kept, map); // the editor owns the map now
    Keep(editor);
    ASSERT_TRUE(map->AddGizmo(sphereNode, 0));
    EXPECT_EQ(editor->Count(REFMSG_CHANGE), 1);
}

TEST_F(GizmoBlendMapTest, ADeletedGizmoNodeEmptiesItsSlotAndTheSlotStays) {
    map->AddGizmo(boxNode, 0);
    map->AddGizmo(sphereNode, 0);
    Interval valid = FOREVER;
    map->Update(0, valid);
    ASSERT_EQ(map->Samples().size(), 2u);

    ip->DeleteNode(boxNode);

    EXPECT_EQ(Slots(map), (Names{"-", "VelSphere001"}));
    EXPECT_EQ(map->NumRefs(), 6);
    map->Update(0, valid);
    EXPECT_EQ(map->Samples().size(), 1u) << "the next update rebuilds without the deleted node";
}

TEST_F(GizmoBlendMapTest, AReferenceBeyondTheSlotsGrowsTheListWithEmptySlots) {
    map->AddGizmo(boxNode, 0);
    map->AddGizmo(cylinderNode, 0);
    ASSERT_EQ(map->MakeRefByID(FOREVER, 9, sphereNode), REF_SUCCEED);
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "VelCyl001", "-", "-", "-", "VelSphere001"}));
    EXPECT_EQ(map->NumRefs(), 10);
}

TEST_F(GizmoBlendMapTest, SwapExchangesColoursSubMapsAndTheirAnimation) {
    auto* base = new FlatMap(AColor(0.1f, 0.2f, 0.3f));
    map->SetSubTexmap(0, base);
    map->SetColor(1, Color(0.0f, 0.0f, 1.0f), 0);
    AnimateOn();
    map->SetColor(0, Color(0.0f, 0.0f, 0.0f), 0);
    map->SetColor(0, Color(1.0f, 0.0f, 0.0f), 160);
    AnimateOff();

    map->SwapColorsAndMaps();

    EXPECT_EQ(map->GetSubTexmap(0), nullptr);
    EXPECT_EQ(map->GetSubTexmap(1), base);
    EXPECT_EQ(FlatMap::live, 1) << "the moved map was not let go of";
    EXPECT_EQ(map->GetColor(0), Color(0, 0, 1));
    EXPECT_EQ(map->GetColor(1), Color(1, 0, 0));
    IParamBlock* pb = BlockOf(map);
    EXPECT_FALSE(pb->GetTrack(0)->IsAnimated());
    EXPECT_TRUE(pb->GetTrack(1)->IsAnimated()) << "the keys moved with the colour";
    EXPECT_EQ(ColorAt(pb, 1, 80), Color(0.5f, 0, 0));
    EXPECT_EQ(ColorAt(pb, 0, 80), Color(0, 0, 1));

    auto* gizmoSide = new FlatMap;
    map->SetSubTexmap(0, gizmoSide);
    map->SwapColorsAndMaps();
    EXPECT_EQ(map->GetSubTexmap(0), base);
    EXPECT_EQ(map->GetSubTexmap(1), gizmoSide);
    EXPECT_EQ(FlatMap::live, 2);
}

TEST_F(GizmoBlendMapTest, SetColorTakesAnyOtherIndexAsTheGizmoSide) {
    map->SetColor(7, Color(0.25f, 0.5f, 0.75f), 0);
    EXPECT_EQ(map->GetColor(1), Color(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(map->GetColor(7), Color(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(ColorAt(BlockOf(map), 1, 0), Color(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(map->GetColor(0), Color(0, 0, 0));
}

TEST_F(GizmoBlendMapTest, AClonesharesTheNodesAtTheSameSlotsAndOwnsEverythingElse) {
    map->SetName("Marble");
    map->AddGizmo(boxNode, 0);
    map->AddGizmo(cylinderNode, 0);
    map->AddGizmo(sphereNode, 0);
    map->RemoveGizmo(1);
    map->SetSubTexmap(1, new FlatMap(AColor(0.5f, 0.5f, 0.5f)));
    map->SetColor(0, Color(0.2f, 0.4f, 0.6f), 0);

    RemapDir remap;
    auto* copy = Keep(static_cast<GizmoBlendMap*>(remap.CloneRef(map)));
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(Slots(copy), (Names{"VelBox001", "-", "VelSphere001"}));
    EXPECT_EQ(copy->GetReference(4), boxNode);
    EXPECT_EQ(copy->GetReference(6), sphereNode);
    EXPECT_EQ(copy->NumRefs(), map->NumRefs());
    EXPECT_EQ(copy->GetName(), "Marble");
    for (int i : {BLEND_MAP_PBLOCK_REF, BLEND_MAP_TEXOUT_REF}) {
        ASSERT_NE(copy->GetReference(i), nullptr) << "reference " << i;
        EXPECT_NE(copy->GetReference(i), map->GetReference(i)) << "reference " << i;
    }
    EXPECT_EQ(copy->GetSubTexmap(0), nullptr);
    auto* sub = dynamic_cast<FlatMap*>(copy->GetSubTexmap(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub, map->GetSubTexmap(1));
    EXPECT_EQ(sub->color, AColor(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(copy->GetColor(0), Color(0.2f, 0.4f, 0.6f));

    copy->SetColor(0, Color(1, 1, 1), 0);
    EXPECT_EQ(ColorAt(BlockOf(map), 0, 0), Color(0.2f, 0.4f, 0.6f))
        << "the block is the copy's own";
}

TEST_F(GizmoBlendMapTest, ResetKeepsTheOutputStageAndDropsEverythingElse) {
    auto* texout = static_cast<TextureOutput*>(map->GetReference(BLEND_MAP_TEXOUT_REF));
    texout->SetOutputLevel(0, 0.5f);
    map->SetSubTexmap(0, new FlatMap);
    map->AddGizmo(sphereNode, 0);
    map->SetColor(0, Color(1, 0, 0), 0);

    map->Reset();

    EXPECT_EQ(map->GetReference(BLEND_MAP_TEXOUT_REF), texout) << "reset, not replaced";
    float amount = 0.0f;
    Interval valid = FOREVER;
    texout->GetParamBlock()->GetValue(TEXOUT_OUTPUT_AMOUNT, 0, amount, valid);
    EXPECT_EQ(amount, 1.0f);
    EXPECT_EQ(FlatMap::live, 0);
    EXPECT_EQ(map->NumRefs(), 4);
    EXPECT_EQ(ColorAt(BlockOf(map), 0, 0), Color(0, 0, 0));
    EXPECT_TRUE(ip->IsSceneNode(sphereNode));
}

TEST_F(GizmoBlendMapTest, NotifyChangedTellsDependentsAndOptionallyForcesARebuild) {
    auto* editor = new MessageRecorder;
    editor->MakeRefByID(FOREVER, 0, map);
    std::erase(kept, map);
    Keep(editor);
    auto* sub = new FlatMap;
    map->SetSubTexmap(0, sub);
    Interval valid = FOREVER;
    map->Update(0, valid);
    ASSERT_EQ(sub->updates, 1);

    editor->heard.clear();
    map->NotifyChanged(FALSE);
    EXPECT_EQ(editor->Count(REFMSG_CHANGE), 1);
    map->Update(0, valid);
    EXPECT_EQ(sub->updates, 1) << "no rebuild without invalidating";
    map->NotifyChanged(TRUE);
    map->Update(0, valid);
    EXPECT_EQ(sub->updates, 2);
}

TEST_F(GizmoBlendMapTest, AChangedGizmoMakesTheNextUpdateRebuild) {
    map->AddGizmo(sphereNode, 0);
    auto* sub = new FlatMap;
    map->SetSubTexmap(0, sub);
    Interval valid = FOREVER;
    map->Update(0, valid);
    sphere->pblock->SetValue(SPHERE_START_RADIUS, 0, 12.0f);
    map->Update(0, valid);
    EXPECT_EQ(sub->updates, 2) << "a gizmo edit makes the next update rebuild";
    EXPECT_FLOAT_EQ(map->Samples()[0]->radius, 12.0f);
}

TEST_F(GizmoBlendMapTest, OnlyAChangeMessageEmptiesTheCache) {
    auto* sub = new FlatMap;
    map->SetSubTexmap(0, sub);
    map->AddGizmo(sphereNode, 0);
    ReferenceTarget* texout = map->GetReference(BLEND_MAP_TEXOUT_REF);
    Interval valid = FOREVER;
    map->Update(0, valid);
    struct Case {
        const char* what;
        ReferenceTarget* sender;
        RefMessage message;
        bool rebuilds;
    } cases[] = {
        {"a changed sub-map", sub, REFMSG_CHANGE, true},
        {"a changed output stage", texout, REFMSG_CHANGE, true},
        {"a renamed gizmo node", sphereNode, REFMSG_NODE_NAMECHANGE, false},
        {"any other message", sphereNode, 0x1234, false},
    };
    for (const Case& c : cases) {
        int before = sub->updates;
        PartID part = PART_ALL;
        EXPECT_EQ(map->NotifyRefChanged(FOREVER, c.sender, part, c.message), REF_SUCCEED) << c.what;
        map->Update(0, valid);
        EXPECT_EQ(sub->updates - before, c.rebuilds ? 1 : 0) << c.what;
    }
}

} // namespace
