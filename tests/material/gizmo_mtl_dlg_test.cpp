// The blend material's panel as a user works it through the panel driver: rows and paging,
// names, the on/off boxes, the gizmo lists with Remove, the colour swatches with their undo,
// the sub-material buttons, the reloads the material asks for, and the panel's lifecycle.
#include "host/core/assert1.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/input_messages.h"
#include "host/ui/user_input.h"
#include "resources/about_dialog_ids.h"
#include "tests/host/ui/test_mtl_params.h"
#include "tests/material/mtl_panel_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class GizmoMtlDlgTest : public MtlPanelFixture {};

TEST_F(GizmoMtlDlgTest, OpensWithItsTwoPagesAndTheRowsOfItsSlots) {
    mtl->SetNumSubMtls(2);
    Open();
    EXPECT_EQ(Titles(), (Strings{"Basic Parameters", "About Velorin"}));
    const RollupPage* main = editor->GetPanel().GetRollupPage(0);
    const RollupPage* about = editor->GetPanel().GetRollupPage(1);
    EXPECT_EQ(main->dlgTemplate, IDD_BLEND_MTL);
    EXPECT_FALSE(main->closed);
    EXPECT_EQ(about->dlgTemplate, IDD_PANEL_ABOUT);
    EXPECT_TRUE(about->closed) << "the About page starts rolled up";

    EXPECT_EQ(Labels(), (Strings{"1:", "2:"}));
    for (int r = 2; r < MTL_PANEL_ROWS; ++r)
        for (int first : {IDC_SLOT_LABEL, IDC_SLOT_NAME, IDC_SUB_MTL, IDC_SLOT_COLOR,
                          IDC_SLOT_ENABLED, IDC_PICK_GIZMO, IDC_REMOVE_GIZMO, IDC_SLOT_GIZMOS})
            EXPECT_FALSE(Visible(first + r)) << "row " << r << " control " << first;
    EXPECT_EQ(Text(IDC_NUM_SLOTS), "2");
    EXPECT_FALSE(State(IDC_SLOT_SCROLL).enabled);
    EXPECT_EQ(mtl->firstRow, 0);

    EXPECT_EQ(Text(IDC_SLOT_NAME), "Base");
    EXPECT_EQ(Text(IDC_SLOT_NAME + 1), "");
    EXPECT_EQ(Text(IDC_SUB_MTL + 1), Sub(1)->GetFullName().str());
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(0, 255, 0));
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).pickerTitle, Sub(1)->GetFullName().str());
    EXPECT_TRUE(State(IDC_SLOT_ENABLED).checked);
    EXPECT_TRUE(State(IDC_PICK_GIZMO).checkType);
    EXPECT_FALSE(State(IDC_REMOVE_GIZMO).enabled) << "nothing to remove";
    EXPECT_EQ(State(IDC_SLOT_NAME).leading, 1);
    EXPECT_EQ(mtl->paramDlg, Panel());
}

TEST_F(GizmoMtlDlgTest, FiveSlotsFillThePageWithoutPaging) {
    mtl->SetNumSubMtls(5);
    Open();
    EXPECT_EQ(Labels(), (Strings{"1:", "2:", "3:", "4:", "5:"}));
    EXPECT_FALSE(State(IDC_SLOT_SCROLL).enabled);
}

TEST_F(GizmoMtlDlgTest, TwelveSlotsPageThroughTheScrollBar) {
    mtl->SetNumSubMtls(12);
    Open();
    EXPECT_TRUE(State(IDC_SLOT_SCROLL).enabled);
    EXPECT_EQ(State(IDC_SLOT_SCROLL).rangeMax, 7);
    struct Step {
        const char* action;
        int firstRow;
    } steps[] = {
        {"scroll 1062 page-down", 5}, {"scroll 1062 page-down", 7}, {"scroll 1062 line-down", 7},
        {"scroll 1062 line-up", 6},   {"scroll 1062 thumb 3", 3},   {"scroll 1062 page-up", 0},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(Run(step.action), "");
        EXPECT_EQ(mtl->firstRow, step.firstRow) << step.action;
        EXPECT_EQ(State(IDC_SLOT_SCROLL).pos, step.firstRow) << step.action;
    }
    ASSERT_EQ(Run("scroll 1062 thumb 3"), "");
    EXPECT_EQ(Labels(), (Strings{"4:", "5:", "6:", "7:", "8:"}));
    EXPECT_EQ(Text(IDC_SUB_MTL), Sub(3)->GetFullName().str()) << "row 0 shows slot 3";
}

TEST_F(GizmoMtlDlgTest, AFirstRowKeptByTheMaterialIsBroughtBackIntoRange) {
    mtl->SetNumSubMtls(12);
    mtl->firstRow = 40;
    Open();
    EXPECT_EQ(mtl->firstRow, 7);
    EXPECT_EQ(Labels(), (Strings{"8:", "9:", "10:", "11:", "12:"}));
}

TEST_F(GizmoMtlDlgTest, TypingEndsThePickModeRenamesTheSlotAndEnterRedrawsTheSample) {
    Open();
    ASSERT_EQ(Run("click 1003"), "");
    ASSERT_TRUE(PickModeOn());
    ASSERT_EQ(Run("type 1021 Moss"), "");
    EXPECT_FALSE(PickModeOn()) << "typing ends the pick mode first";
    EXPECT_STREQ(mtl->GetSlotName(1), "Moss");
    EXPECT_EQ(mtl->GetSubMtlSlotName(1), "(2) Moss");
    EXPECT_EQ(Text(IDC_SLOT_NAME + 1), "Moss");
    EXPECT_EQ(editor->NumSamplesDrawn(), 1) << "Enter redraws the editor's sample";
}

TEST_F(GizmoMtlDlgTest, ANameIsKeptWholeHoweverLong) {
    Open();
    const std::string longName(300, 'n');
    ASSERT_EQ(Run("type 1020 " + longName), "");
    EXPECT_EQ(std::string(mtl->GetSlotName(0)), longName) << "not cut at 199 characters";
    EXPECT_EQ(Text(IDC_SLOT_NAME), longName);
}

TEST_F(GizmoMtlDlgTest, ASwitchedOffSlotStopsBlendingAndTheSampleShowsItAtOnce) {
    mtl->AddGizmo(sphereNode, 1);
    Open();
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREEN);
    ASSERT_EQ(Run("click 1041"), "");
    EXPECT_FALSE(mtl->SlotEnabled(1));
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
    EXPECT_EQ(editor->NumSamplesDrawn(), 1);
    EXPECT_EQ(editor->LastSample().c, GREY) << "the sample is drawn after the material knows";
    ASSERT_EQ(Run("click 1041"), "");
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREEN);
    EXPECT_EQ(editor->LastSample().c, GREEN);
}

TEST_F(GizmoMtlDlgTest, RemoveTakesTheSelectedGizmoOfItsRowOnly) {
    mtl->AddGizmo(sphereNode, 1);
    mtl->AddGizmo(boxNode, 1);
    mtl->AddGizmo(sphereNode, 2);
    Open();
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).lines, (Strings{"VelSphere001", "VelBox001"}));
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).selected, 0);
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 2).lines, (Strings{"VelSphere001"}))
        << "the same node in two slots is listed in both rows";
    ASSERT_EQ(Run("choose 1081 0\nclick 1011"), "");
    EXPECT_EQ(Entries(mtl), (Strings{"-1:-", "1:VelBox001", "2:VelSphere001"}));
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).lines, (Strings{"VelBox001"}));
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 2).lines, (Strings{"VelSphere001"}));
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), BLUE) << "slot 2 still reaches the sphere";
    EXPECT_EQ(editor->LastSample().c, BLUE);
    ASSERT_EQ(Run("click 1012"), "");
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
    EXPECT_FALSE(State(IDC_REMOVE_GIZMO + 2).enabled) << "an empty list leaves nothing to remove";
    ASSERT_EQ(Run("undo"), "") << "a remove is one undo step";
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), BLUE);
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 2).lines, (Strings{"VelSphere001"}));
}

TEST_F(GizmoMtlDlgTest, AnEntryThatLostItsNodeIsNeitherListedNorCounted) {
    mtl->AddGizmo(sphereNode, 1);
    mtl->AddGizmo(boxNode, 1);
    // What a damaged file can leave: an entry owned by slot 1 without its node.
    mtl->SetReference(1, nullptr);
    Open();
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).lines, (Strings{"VelBox001"}));
    ASSERT_EQ(Run("click 1011"), "");
    EXPECT_EQ(Entries(mtl), (Strings{"1:-", "-1:-"})) << "the box, the line shown, went";
}

TEST_F(GizmoMtlDlgTest, AColourDragIsOneUndoStepAndShadesAtOnce) {
    Open();
    ASSERT_EQ(Run("color 1071 255 0 255"), "");
    EXPECT_EQ(DiffuseOf(Sub(1)), Color(1, 0, 1));
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(255, 0, 255));
    EXPECT_EQ(theHold.NumUndo(), 1);
    EXPECT_EQ(theHold.UndoLabel(), "Param Change");
    EXPECT_EQ(editor->NumSamplesDrawn(), 1);
    ASSERT_EQ(Run("color-cancel 1071 0 0 0"), "");
    EXPECT_EQ(DiffuseOf(Sub(1)), Color(1, 0, 1)) << "a cancelled drag puts the colour back";
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(255, 0, 255));
    EXPECT_EQ(theHold.NumUndo(), 1);
    ASSERT_EQ(Run("undo"), "");
    EXPECT_EQ(DiffuseOf(Sub(1)), GREEN);
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(0, 255, 0)) << "the undo shows in the panel";
}

TEST_F(GizmoMtlDlgTest, ColoursOutOfRangeShowClampedAndAreWrittenBackClamped) {
    Sub(1)->SetDiffuse(Color(1.5f, -0.25f, 0.5f), 0);
    Open();
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(255, 0, 128))
        << "1.5 shows as full, not as its low 8 bits (127)";
    // A drag that leaves red and blue where they show writes what the swatch shows.
    ASSERT_EQ(Run("color 1071 255 255 128"), "");
    EXPECT_EQ(DiffuseOf(Sub(1)), Color(1, 1, 128.0f / 255.0f));
}

TEST_F(GizmoMtlDlgTest, ADragEditsTheSlotItStartedOnThoughThePanelPages) {
    mtl->SetNumSubMtls(12);
    Open();
    HWND swatch = Item(IDC_SLOT_COLOR);
    PostMessage(swatch, CSW_USER_PRESS, 0, 0);
    PostMessage(swatch, CSW_USER_DRAG, RGB(255, 0, 0), 0);
    PumpMessages();
    ASSERT_EQ(Run("scroll 1062 page-down"), "") << "the panel pages while the picker is open";
    EXPECT_EQ(State(IDC_SLOT_COLOR).color, RGB(255, 0, 0))
        << "until the picker is let go its swatch shows the slot it edits";
    PostMessage(swatch, CSW_USER_DRAG, RGB(255, 255, 0), 0);
    PostMessage(swatch, CSW_USER_RELEASE, TRUE, 0);
    PumpMessages();
    EXPECT_EQ(DiffuseOf(Sub(0)), Color(1, 1, 0));
    EXPECT_EQ(DiffuseOf(Sub(5)), Color(0.588f, 0.588f, 0.588f)) << "row 0's slot after paging";
    EXPECT_EQ(theHold.NumUndo(), 1);
    EXPECT_FALSE(theHold.Holding());
    EXPECT_EQ(State(IDC_SLOT_COLOR).color, DiffuseOf(Sub(5)).PackedRGB())
        << "then it shows its row's slot again";
}

TEST_F(GizmoMtlDlgTest, ADragOpenWhenThePanelSwitchesOrGoesIsClosed) {
    auto* other = NewMtl();
    held->Hold(other);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Open();
        HWND swatch = Item(IDC_SLOT_COLOR);
        PostMessage(swatch, CSW_USER_PRESS, 0, 0);
        PostMessage(swatch, CSW_USER_DRAG, RGB(255, 0, 0), 0);
        PumpMessages();
        ASSERT_TRUE(theHold.Holding());
        if (way == 0) editor->Edit(other);   // SetThing
        if (way == 1) ip->SetTime(160);      // SetTime
        if (way == 2) editor->Edit(nullptr); // DeleteThis
        EXPECT_FALSE(theHold.Holding()) << "the drag's undo group must not stay open";
        PostMessage(swatch, CSW_USER_RELEASE, TRUE, 0);
        PumpMessages();
        EXPECT_FALSE(theHold.Holding());
        ASSERT_TRUE(theHold.Undo()) << "what the drag did is one undo step";
        EXPECT_EQ(DiffuseOf(Sub(0)), GREY);
        ip->SetTime(0);
    }
}

TEST_F(GizmoMtlDlgTest, AButtonUpWithoutItsButtonDownClosesNothing) {
    Open();
    theHold.Begin(); // somebody else's
    SendMessage(editor->GetPanel().GetRollupPage(0)->hwnd, CC_COLOR_BUTTONUP,
                MAKEWPARAM(IDC_SLOT_COLOR, 1), 0);
    EXPECT_TRUE(theHold.Holding());
    theHold.Accept("Other");
}

TEST_F(GizmoMtlDlgTest, ASlotWithoutASubMaterialShowsNoneAndAnEmptySwatch) {
    Open();
    ASSERT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(0, 255, 0));
    mtl->SetSubMtl(1, nullptr);
    EXPECT_EQ(Text(IDC_SUB_MTL + 1), "None");
    ControlState swatch = State(IDC_SLOT_COLOR + 1);
    EXPECT_NE(swatch.color, RGB(0, 255, 0)) << "not the colour the slot had before";
    EXPECT_EQ(swatch.color, GetColorManager()->GetColor(COLOR_BACKGROUND_ID));
    EXPECT_FALSE(swatch.enabled) << "there is no colour to edit";
    // A change that reaches it anyway changes nothing and is still one (empty) step.
    IColorSwatch* sw = GetIColorSwatch(Item(IDC_SLOT_COLOR + 1));
    sw->SetColor(RGB(1, 2, 3), TRUE);
    ReleaseIColorSwatch(sw);
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, GetColorManager()->GetColor(COLOR_BACKGROUND_ID));
    EXPECT_EQ(ShadedAt(Point3(500, 500, 500)), GREY);
}

TEST_F(GizmoMtlDlgTest, CommandsOfARowWithoutASlotDoNothing) {
    mtl->SetNumSubMtls(2);
    Open();
    HWND page = editor->GetPanel().GetRollupPage(0)->hwnd;
    // Messages a stale row could still send: row 4 shows no slot.
    for (int first :
         {IDC_SUB_MTL, IDC_SLOT_ENABLED, IDC_SLOT_NAME, IDC_REMOVE_GIZMO, IDC_PICK_GIZMO})
        SendMessage(page, WM_COMMAND, MAKEWPARAM(first + 4, first == IDC_SLOT_NAME ? EN_CHANGE : 0),
                    0);
    PumpMessages();
    EXPECT_EQ(editor->GetEdited(), mtl) << "no sub-material of a missing slot opens";
    EXPECT_FALSE(PickModeOn());
    EXPECT_FALSE(State(IDC_PICK_GIZMO + 4).checked);
    EXPECT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_EQ(Panel()->FindSubMtlFromHWND(Item(IDC_SUB_MTL + 4)), -1);
    EXPECT_EQ(Panel()->FindSubMtlFromHWND(Item(IDC_SUB_MTL + 1)), 1);
}

TEST_F(GizmoMtlDlgTest, ThePanelFollowsSlotCountsChangedElsewhere) {
    mtl->SetNumSubMtls(12);
    mtl->firstRow = 7;
    Open();
    auto* edit =
        static_cast<IGizmoBlendMtlEdit*>(mtl->GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE));
    ASSERT_TRUE(edit->SetSlotCount(4));
    EXPECT_EQ(mtl->firstRow, 0);
    EXPECT_EQ(Labels(), (Strings{"1:", "2:", "3:", "4:"}));
    EXPECT_EQ(Text(IDC_NUM_SLOTS), "4");
    mtl->SetSubMtl(6, Flat(BLUE));
    EXPECT_EQ(Text(IDC_NUM_SLOTS), "7") << "a sub-material put beyond the slots grows them";
    EXPECT_TRUE(State(IDC_SLOT_SCROLL).enabled);
}

TEST_F(GizmoMtlDlgTest, ChangesOfTheMaterialsReferencesReloadThePanel) {
    mtl->AddGizmo(sphereNode, 1);
    Open();
    Sub(1)->SetDiffuse(Color(1, 0, 0), 0);
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(255, 0, 0)) << "REFMSG_CHANGE reloads";
    sphereNode->SetName("Moss");
    EXPECT_EQ(State(IDC_SLOT_GIZMOS + 1).lines, (Strings{"Moss"})) << "a renamed node shows";
    ip->DeleteNode(sphereNode);
    EXPECT_TRUE(State(IDC_SLOT_GIZMOS + 1).lines.empty()) << "a deleted node goes from the list";
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREY);
}

TEST_F(GizmoMtlDlgTest, ASubMaterialButtonOpensItsPanelAndTheWayBackKeepsThePage) {
    mtl->SetNumSubMtls(12);
    Open();
    ASSERT_EQ(Run("scroll 1062 page-down\nclick 1031"), "");
    EXPECT_EQ(editor->GetEdited(), Sub(6));
    EXPECT_EQ(Titles(), (Strings{"Material Editor", "Standard Parameters"}));
    ASSERT_EQ(Run("color 4010 255 0 0\nclick 4001"), "");
    EXPECT_EQ(DiffuseOf(Sub(6)), Color(1, 0, 0));
    EXPECT_EQ(Titles(), (Strings{"Basic Parameters", "About Velorin"}));
    EXPECT_EQ(mtl->firstRow, 5);
    EXPECT_EQ(State(IDC_SLOT_COLOR + 1).color, RGB(255, 0, 0)) << "the parent shows the edit";
}

TEST_F(GizmoMtlDlgTest, ASubMaterialDraggedOntoAnotherSlotIsCopiedOrSwapped) {
    Open();
    StdMat* green = Sub(1);
    StdMat* blue = Sub(2);
    // Slot 1 swapped with slot 2, then slot 2's (now the green one) copied over slot 1.
    const int drops[][3] = {{1, 2, IDC_DROP_SWAP}, {2, 1, IDC_DROP_COPY}};
    for (const auto& [from, to, choice] : drops) {
        SetModalDialogDriver([choice](HWND dialog) {
            Click(GetDlgItem(dialog, choice));
            return Click(GetDlgItem(dialog, IDOK)) ? TRUE : FALSE;
        });
        ASSERT_TRUE(DragAndDrop(Item(IDC_SUB_MTL + from), Item(IDC_SUB_MTL + to)));
        SetModalDialogDriver(nullptr);
    }
    EXPECT_EQ(Sub(2), green);
    ASSERT_NE(Sub(1), blue);
    EXPECT_EQ(DiffuseOf(Sub(1)), GREEN);
    EXPECT_EQ(Text(IDC_SUB_MTL + 1), Sub(1)->GetFullName().str()) << "the rows follow";
    mtl->AddGizmo(sphereNode, 1);
    EXPECT_EQ(ShadedAt(INSIDE_SPHERE), GREEN) << "the copy shades as its original";
}

class AssertWatch {
public:
    AssertWatch() { previous_ = SetAssertHandler(&AssertWatch::Seen); }
    ~AssertWatch() { SetAssertHandler(previous_); }
    static inline std::vector<std::string> seen;

private:
    static void Seen(int, const char* file) { seen.push_back(file); }
    AssertHandler previous_;
};

TEST_F(GizmoMtlDlgTest, SetThingRefusesAnythingButABlendMaterial) {
    Open();
    AssertWatch::seen.clear();
    AssertWatch watch;
    StdMat* other = Flat(RED);
    held->Hold(other);
    Panel()->SetThing(other);
    Panel()->SetThing(nullptr);
    EXPECT_EQ(AssertWatch::seen, (Strings{"Mat", "Mat"}));
    EXPECT_EQ(Panel()->GetThing(), mtl) << "the old material stays";
    EXPECT_EQ(mtl->paramDlg, Panel());
    EXPECT_EQ(Labels(), (Strings{"1:", "2:", "3:"}));
}

// A material editor of the test's own, so a panel can outlive its material.
using BareEditor = TestMtlParams;

TEST_F(GizmoMtlDlgTest, APanelAndItsMaterialForgetEachOtherWhicheverGoesFirst) {
    BareEditor bare;
    auto* first = static_cast<GizmoMtlDlg*>(mtl->CreateParamDlg(nullptr, &bare));
    auto* second = static_cast<GizmoMtlDlg*>(mtl->CreateParamDlg(nullptr, &bare));
    EXPECT_EQ(mtl->paramDlg, second);
    first->DeleteThis();
    EXPECT_EQ(mtl->paramDlg, second) << "a panel clears the back-pointer only when it is its own";

    auto* gone = NewMtl();
    auto* third = static_cast<GizmoMtlDlg*>(gone->CreateParamDlg(nullptr, &bare));
    std::erase(kept, gone);
    gone->DeleteMe();
    EXPECT_EQ(third->GetThing(), nullptr) << "the material's destructor clears the panel's pointer";
    third->ReloadDialog();
    third->UpdateRows();
    SendMessage(bare.panel.GetRollupPage(bare.panel.NumRollupPages() - 2)->hwnd, WM_COMMAND,
                MAKEWPARAM(IDC_SLOT_ENABLED, BN_CLICKED), 0);
    third->DeleteThis();
    second->DeleteThis();
    EXPECT_EQ(mtl->paramDlg, nullptr);
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 0);
}

TEST_F(GizmoMtlDlgTest, LateMessagesFindNoPanel) {
    BareEditor bare;
    ParamDlg* dlg = mtl->CreateParamDlg(nullptr, &bare);
    HWND page = bare.panel.GetRollupPage(0)->hwnd;
    dlg->DeleteThis();
    EXPECT_EQ(GetWindowLong(page, GWL_USERDATA), 0);
    EXPECT_EQ(SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_SET_NUMBER, BN_CLICKED), 0), 0);
    EXPECT_EQ(mtl->NumSubMtls(), 3);
}

// A sub-material whose colour change sends a message back into the panel before it tells its
// dependents: the panel must still count as busy, or the material reloads it under the user.
class EchoingMtl : public StdMat {
public:
    void SetDiffuse(Color c, TimeValue t) override {
        if (page) SendMessage(page, WM_COMMAND, MAKEWPARAM(0, 0), 0);
        StdMat::SetDiffuse(c, t);
    }
    HWND page = nullptr;
};

TEST_F(GizmoMtlDlgTest, TheBusyFlagNests) {
    auto* echoing = new EchoingMtl;
    mtl->SetSubMtl(1, echoing);
    Open();
    echoing->page = editor->GetPanel().GetRollupPage(0)->hwnd;
    ASSERT_EQ(Run("click 1002"), "");
    ASSERT_TRUE(PickModeOn());
    ASSERT_EQ(Run("color 1071 255 0 0"), "");
    EXPECT_TRUE(PickModeOn()) << "a reload (which ends the pick mode) came from inside the panel";
    EXPECT_EQ(DiffuseOf(echoing), Color(1, 0, 0));
}

} // namespace
