// The Set Number dialog and the gizmo pick mode of the blend material's panel, worked through
// the panel driver: the number chosen and its undo, picking in the viewport and by name, which
// nodes the mode takes, and how the mode ends.
#include "host/scene/pick_mode_callback.h"
#include "host/scene/view_exp.h"
#include "host/ui/dialog.h"
#include "host/ui/user_input.h"
#include "material/set_number_dialog.h"
#include "resources/module_instance.h"
#include "tests/material/mtl_panel_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A helper object of no gizmo class, and an ordinary object: neither may be picked.
class PlainHelper : public HelperObject {};
class PlainObject : public Object {};

class SetNumberTest : public MtlPanelFixture {};

TEST_F(SetNumberTest, TheDialogOpensAtTheCountAndOkWithoutAChangeChangesNothing) {
    Open();
    int shown = -1;
    SetModalDialogDriver([&shown](HWND dialog) {
        shown = static_cast<int>(GetControlState(GetDlgItem(dialog, IDC_NUMBER_SPIN)).value);
        EXPECT_EQ(GetWindowTextString(dialog), "Set Number of Materials");
        EXPECT_EQ(GetControlState(GetDlgItem(dialog, IDC_NUMBER_SPIN)).minValue, 2);
        EXPECT_EQ(GetControlState(GetDlgItem(dialog, IDC_NUMBER_SPIN)).maxValue, 999);
        return Click(GetDlgItem(dialog, IDOK)) ? TRUE : FALSE;
    });
    ASSERT_TRUE(Click(Item(IDC_SET_NUMBER)));
    SetModalDialogDriver(nullptr);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(mtl->NumSubMtls(), 3);
    EXPECT_EQ(theHold.NumUndo(), 0) << "no change, no undo step";
}

TEST_F(SetNumberTest, GrowingAddsEnabledUnnamedSlotsWithNewMaterials) {
    mtl->SetNumSubMtls(2);
    Open();
    ASSERT_EQ(Run("dialog ok 7\nclick 1060"), "");
    ASSERT_EQ(mtl->NumSubMtls(), 7);
    for (int s = 2; s < 7; ++s) {
        EXPECT_TRUE(mtl->SlotEnabled(s)) << s;
        EXPECT_EQ(mtl->GetSlotName(s), nullptr) << s;
        ASSERT_NE(Sub(s), nullptr) << s;
        for (int t = 2; t < s; ++t) EXPECT_NE(Sub(s), Sub(t)) << "each its own";
    }
    EXPECT_TRUE(State(IDC_SLOT_SCROLL).enabled);
    EXPECT_EQ(Text(IDC_NUM_SLOTS), "7");
    ASSERT_EQ(Run("scroll 1062 page-down"), "");
    EXPECT_EQ(Labels(), (Strings{"3:", "4:", "5:", "6:", "7:"}));
}

TEST_F(SetNumberTest, ShrinkingFreesTheDroppedSlotsGizmosAndBringsTheFirstRowBack) {
    mtl->SetNumSubMtls(12);
    mtl->AddGizmo(sphereNode, 1);
    mtl->AddGizmo(boxNode, 2);
    mtl->AddGizmo(sphereNode, 9);
    mtl->firstRow = 7;
    Open();
    ASSERT_EQ(Run("dialog ok 6\nclick 1060"), "");
    EXPECT_EQ(mtl->firstRow, 1) << "7 clamped to 12 - 6 = 1";
    ASSERT_EQ(Run("dialog ok 2\nclick 1060"), "");
    EXPECT_EQ(mtl->firstRow, 0) << "clamped to -3, then to 0";
    EXPECT_EQ(Labels(), (Strings{"1:", "2:"}));
    EXPECT_EQ(Entries(mtl), (Strings{"1:VelSphere001", "-1:-", "-1:-"}));
    EXPECT_FALSE(State(IDC_SLOT_SCROLL).enabled);
}

TEST_F(SetNumberTest, AShrinkIsOneUndoStepThatShadesExactlyAsBefore) {
    mtl->SetNumSubMtls(6);
    mtl->SetSubMtl(4, Flat(RED));
    mtl->NameSlot(4, "Rust");
    mtl->EnableSlot(3, FALSE);
    mtl->AddGizmo(sphereNode, 4);
    mtl->AddGizmo(boxNode, 3);
    mtl->AddGizmo(boxNode, 2);
    Open();
    const Point3 points[] = {INSIDE_SPHERE, Point3(0, 0, 0), Point3(0, 112, 0), Point3(400, 0, 0)};
    std::vector<ShadeOutput> before;
    for (const Point3& p : points) {
        Update(mtl);
        before.push_back(ShadeAt(mtl, p));
    }
    ASSERT_EQ(before[0].c, RED);
    const Strings entries = Entries(mtl);
    StdMat* rust = Sub(4);

    ASSERT_EQ(Run("dialog ok 2\nclick 1060"), "");
    ASSERT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
    EXPECT_EQ(theHold.NumUndo(), 1);

    ASSERT_EQ(Run("undo"), "");
    ASSERT_EQ(mtl->NumSubMtls(), 6);
    EXPECT_EQ(Sub(4), rust) << "the dropped sub-material itself comes back";
    EXPECT_STREQ(mtl->GetSlotName(4), "Rust");
    EXPECT_FALSE(mtl->SlotEnabled(3));
    EXPECT_EQ(Entries(mtl), entries);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        Update(mtl);
        EXPECT_EQ(ShadeAt(mtl, points[i]), before[i]) << points[i];
    }
    EXPECT_EQ(Text(IDC_NUM_SLOTS), "6") << "the panel follows the undo";

    ASSERT_EQ(Run("redo"), "");
    EXPECT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
    ASSERT_EQ(Run("undo"), "");
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), RED);
}

TEST_F(SetNumberTest, AGrowthIsUndoneToo) {
    Open();
    ASSERT_EQ(Run("dialog ok 9\nclick 1060\nundo"), "");
    EXPECT_EQ(mtl->NumSubMtls(), 3);
    EXPECT_EQ(Labels(), (Strings{"1:", "2:", "3:"}));
    ASSERT_EQ(Run("redo"), "");
    EXPECT_EQ(mtl->NumSubMtls(), 9);
    EXPECT_NE(Sub(8), nullptr) << "the redone slots have their materials";
}

TEST_F(SetNumberTest, CancelAndCountsOutsideTheRangeChangeNothing) {
    Open();
    ASSERT_EQ(Run("dialog cancel\nclick 1060"), "");
    EXPECT_EQ(mtl->NumSubMtls(), 3);
    ASSERT_EQ(Run("dialog ok 1\nclick 1060"), "");
    EXPECT_EQ(mtl->NumSubMtls(), 2) << "the spinner holds the count to its limits";
    // Whatever else ends the dialog is a cancel.
    for (INT_PTR end : {INT_PTR{0}, INT_PTR{1}, INT_PTR{1000}, INT_PTR{-7}}) {
        SetModalDialogDriver([end](HWND dialog) { return EndDialog(dialog, end); });
        EXPECT_EQ(RunSetNumberDialog(nullptr, 5), -1) << end;
    }
    SetModalDialogDriver(nullptr);
    EXPECT_EQ(RunSetNumberDialog(nullptr, 5), -1) << "closed unanswered";
}

class GizmoPickTest : public MtlPanelFixture {
protected:
    ICustButton* PickButtonOf(int row) { return GetICustButton(Item(IDC_PICK_GIZMO + row)); }
};

TEST_F(GizmoPickTest, APickAddsTheClickedGizmoToTheRowsSlotAndChangesTheShading) {
    Open();
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
    ASSERT_EQ(Run("click 1003"), "");
    EXPECT_TRUE(State(IDC_PICK_GIZMO + 1).checked) << "pressed while its mode is on";
    EXPECT_EQ(State(IDC_PICK_GIZMO + 1).highlight,
              GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID));
    ASSERT_EQ(Run("pick VelSphere001"), "");
    EXPECT_EQ(Entries(mtl), (Strings{"1:VelSphere001"}));
    EXPECT_FALSE(PickModeOn()) << "one press picks one gizmo";
    EXPECT_FALSE(State(IDC_PICK_GIZMO + 1).checked);
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).lines, (Strings{"VelSphere001"}));
    EXPECT_TRUE(State(IDC_REMOVE_GIZMO + 1).enabled);
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREEN);
    EXPECT_EQ(editor->LastSample().c, GREEN) << "the sample is drawn after the material knows";
    ASSERT_EQ(Run("undo"), "") << "a pick is one undo step";
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
}

TEST_F(GizmoPickTest, PickingAnotherRowMovesTheModeThere) {
    mtl->SetNumSubMtls(12);
    mtl->firstRow = 4;
    Open();
    ASSERT_EQ(Run("click 1003\nclick 1005"), "");
    EXPECT_FALSE(State(IDC_PICK_GIZMO + 1).checked);
    EXPECT_TRUE(State(IDC_PICK_GIZMO + 3).checked);
    ASSERT_EQ(Run("pick VelBox001"), "");
    EXPECT_EQ(Entries(mtl), (Strings{"7:VelBox001"})) << "firstRow + 3";
    ASSERT_EQ(Run("click 1005\nclick 1005"), "");
    EXPECT_FALSE(PickModeOn()) << "a second press ends the mode";
    EXPECT_FALSE(State(IDC_PICK_GIZMO + 3).checked);
}

TEST_F(GizmoPickTest, TheModeEndsOnARightClickACommandOrPaging) {
    mtl->SetNumSubMtls(12);
    Open();
    const char* enders[] = {"click 1041", "scroll 1062 line-down", "click 1060", "click 1030",
                            "time 160"};
    ASSERT_EQ(Run("click 1002"), "");
    ip->RightClickInViewport();
    EXPECT_FALSE(PickModeOn());
    EXPECT_FALSE(State(IDC_PICK_GIZMO).checked);
    for (const std::string ender : enders) {
        editor->Edit(mtl);
        const std::string answer = ender == "click 1060" ? "dialog cancel\n" : "";
        ASSERT_EQ(Run("click 1002\n" + answer + ender), "") << ender;
        EXPECT_FALSE(PickModeOn()) << ender;
        EXPECT_FALSE(State(IDC_PICK_GIZMO).checked) << ender;
    }
}

TEST_F(GizmoPickTest, TheSameNodeTwiceForOneSlotIsRefusedForAnotherTaken) {
    Open();
    ASSERT_EQ(Run("click 1003\npick VelSphere001"), "");
    EXPECT_NE(Run("click 1003\npick VelSphere001"), "") << "the slot holds it already";
    EXPECT_TRUE(PickModeOn()) << "a refused pick leaves the mode on";
    ASSERT_EQ(Run("click 1004\npick VelSphere001"), "");
    EXPECT_EQ(Entries(mtl), (Strings{"1:VelSphere001", "2:VelSphere001"}));
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).lines, (Strings{"VelSphere001"}));
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 2).lines, (Strings{"VelSphere001"}));
}

TEST_F(GizmoPickTest, APickReusesTheEntryARemoveFreed) {
    mtl->AddGizmo(sphereNode, 1);
    mtl->AddGizmo(boxNode, 1);
    Open();
    ASSERT_EQ(Run("click 1011\nclick 1004\npick VelCyl001"), "");
    EXPECT_EQ(Entries(mtl), (Strings{"2:VelCyl001", "1:VelBox001"}));
}

TEST_F(GizmoPickTest, OnlyGizmoNodesCanBePickedInTheViewportOrByName) {
    INode* helper = ip->CreateObjectNode(new PlainHelper);
    INode* plain = ip->CreateObjectNode(new PlainObject);
    Open();
    ASSERT_EQ(Run("click 1002"), "");
    PickModeCallback* mode = ip->GetCurPickMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(mode->GetFilter()->Filter(helper));
    EXPECT_FALSE(mode->GetFilter()->Filter(plain));
    EXPECT_FALSE(mode->GetFilter()->Filter(nullptr));
    EXPECT_EQ(ip->GetPickByNameNodes(), (std::vector<INode*>{boxNode, cylinderNode, sphereNode}))
        << "the pick-by-name list offers only what the filter takes";
    EXPECT_FALSE(ip->PickByName(helper));
    ASSERT_TRUE(ip->PickByName(cylinderNode));
    EXPECT_EQ(Entries(mtl), (Strings{"0:VelCyl001"}));
    ASSERT_EQ(Run("click 1002"), "");
    EXPECT_EQ(ip->GetPickByNameNodes(), (std::vector<INode*>{boxNode, sphereNode}))
        << "not the node the slot holds";
}

TEST_F(GizmoPickTest, APickWithoutANodeOrForASlotGoneAnswersFalse) {
    mtl->SetNumSubMtls(12);
    Open();
    ASSERT_EQ(Run("click 1006"), "");
    PickModeCallback* mode = ip->GetCurPickMode();
    ViewExp* vpt = ip->GetActiveViewport();
    vpt->SetClosestHit(nullptr, 0);
    EXPECT_FALSE(mode->Pick(ip, vpt)) << "no node under the cursor";
    EXPECT_FALSE(ip->ClickInViewport(IPoint2(1, 1))) << "a click on nothing picks nothing";
    EXPECT_TRUE(PickModeOn());

    // The slot count shrinks while row 4 (slot 4) waits for a pick.
    static_cast<IGizmoBlendMtlEdit*>(mtl->GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE))
        ->SetSlotCount(3);
    EXPECT_FALSE(PickModeOn()) << "the mode of a row whose slot went ends";
    vpt->SetClosestHit(sphereNode, 0);
    EXPECT_FALSE(mode->Pick(ip, vpt)) << "and a late pick for it is refused";
    EXPECT_TRUE(Entries(mtl).empty());
}

// An object that refers to the material: the reference system refuses to let the material
// refer to its node, since that would make a cycle.
class MtlHolder : public HelperObject {
public:
    explicit MtlHolder(ReferenceTarget* m) { ReplaceReference(0, m); }
    ~MtlHolder() override { DeleteAllRefsFromMe(); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? held : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) held = t;
    }
    RefTargetHandle held = nullptr;
};

TEST_F(GizmoPickTest, ARefusedReferenceLeavesNothingHalfMade) {
    INode* cycle = ip->CreateObjectNode(new MtlHolder(mtl));
    mtl->AddGizmo(sphereNode, 1);
    EXPECT_FALSE(mtl->AddGizmo(cycle, 1));
    EXPECT_EQ(Entries(mtl), (Strings{"1:VelSphere001"})) << "no entry grown and left behind";
    mtl->RemoveGizmo(0, 1);
    EXPECT_FALSE(mtl->AddGizmo(cycle, 2));
    EXPECT_EQ(Entries(mtl), (Strings{"-1:-"})) << "the free entry stays free";
    EXPECT_EQ(mtl->NumRefs(), 6);
}

} // namespace
