// The blend map's panel as a user works it through the panel driver, with the map's colour
// checked at points of the scene after each edit.
#include "host/core/hold.h"
#include "host/scene/view_exp.h"
#include "host/ui/custom_controls.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/input_messages.h"
#include "host/ui/user_input.h"
#include "resources/map_dialog_ids.h"
#include "tests/host/ui/test_mtl_params.h"
#include "tests/map/map_panel_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Objects a gizmo pick must refuse: a helper of no gizmo class, and an object that is no
// helper at all.
class PlainHelper : public HelperObject {};
class Stone : public Object {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
};

TEST_F(MapPanelTest, ThePanelShowsItsThreePagesAndTheMap) {
    EXPECT_EQ(Titles(), (Names{"Basic Parameters", "Output", "About Velorin"}));
    EXPECT_TRUE(editor->GetPanel().GetRollupPage(2)->closed) << "About starts rolled up";
    EXPECT_FALSE(editor->GetPanel().GetRollupPage(0)->closed);
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(0, 0, 0));
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).pickerTitle, "Color 1");
    EXPECT_EQ(State(IDC_MAP_GIZMO_COLOR).color, RGB(255, 255, 255));
    EXPECT_EQ(State(IDC_MAP_GIZMO_COLOR).pickerTitle, "Color 2");
    EXPECT_EQ(State(IDC_MAP_BASE_MAP).text, "None");
    EXPECT_EQ(State(IDC_MAP_GIZMO_MAP).text, "None");
    EXPECT_TRUE(State(IDC_MAP_PICK).checkType);
    EXPECT_EQ(State(IDC_MAP_PICK).highlight, GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID));
    EXPECT_FALSE(State(IDC_MAP_REMOVE).checkType);
    EXPECT_EQ(Panel()->GetThing(), map);
    EXPECT_EQ(Panel()->ClassID(), map->ClassID());
    EXPECT_EQ(map->paramDlg, Panel());
    EXPECT_EQ(Panel()->FindSubTexFromHWND(Control(IDC_MAP_GIZMO_MAP)), 1);
    EXPECT_EQ(Panel()->FindSubTexFromHWND(Control(IDC_MAP_SWAP)), -1);
}

TEST_F(MapPanelTest, APickAddsTheGizmoAndTheMapShowsItsColourWhereTheGizmoReaches) {
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(State(IDC_MAP_REMOVE).enabled) << "nothing to remove";
    EXPECT_EQ(At(IN_SPHERE), BLACK);

    Do({"click 1063"});
    EXPECT_TRUE(Picking());
    EXPECT_TRUE(State(IDC_MAP_PICK).checked) << "pressed while picking";
    Do({"pick VelSphere001"});
    EXPECT_FALSE(Picking()) << "one press picks one gizmo";
    EXPECT_FALSE(State(IDC_MAP_PICK).checked);
    EXPECT_EQ(Lines(), Names{"VelSphere001"});
    EXPECT_EQ(State(IDC_MAP_GIZMO_LIST).selected, 0);
    EXPECT_TRUE(State(IDC_MAP_REMOVE).enabled);
    EXPECT_EQ(At(IN_SPHERE), WHITE);
    EXPECT_EQ(At(OUTSIDE), BLACK);
    EXPECT_EQ(editor->LastSample().c, Color(0, 0, 0)) << "the sample was drawn after the pick";
}

TEST_F(MapPanelTest, RemovingSkipsEmptySlotsAndTheNextPickFillsTheFirstOne) {
    for (const char* gizmo : {"VelBox001", "VelCyl001", "VelSphere001"})
        Do({"click 1063", std::string("pick ") + gizmo});
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "VelCyl001", "VelSphere001"}));

    Do({"choose 1065 1", "click 1064"});
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "-", "VelSphere001"}));
    EXPECT_EQ(Lines(), (Names{"VelBox001", "VelSphere001"})) << "empty slots are not listed";
    EXPECT_EQ(At(IN_CYLINDER), BLACK);

    Do({"choose 1065 1", "click 1064"});
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "-", "-"})) << "the second line is the sphere";
    EXPECT_EQ(At(IN_SPHERE), BLACK);
    EXPECT_EQ(At(IN_BOX), WHITE);

    Do({"click 1063", "pick VelCyl001"});
    EXPECT_EQ(Slots(map), (Names{"VelBox001", "VelCyl001", "-"}));
    EXPECT_EQ(map->NumRefs(), 7) << "the list did not grow";
    EXPECT_EQ(At(IN_CYLINDER), WHITE);

    ip->DeleteNode(boxNode);
    PumpMessages();
    EXPECT_EQ(Lines(), Names{"VelCyl001"}) << "a gizmo deleted from the scene leaves the list";
    EXPECT_EQ(At(IN_BOX), BLACK);
    cylinderNode->SetName("Column");
    EXPECT_EQ(Lines(), Names{"Column"}) << "a renamed gizmo shows its new name at once";

    Do({"choose 1065 0", "click 1064"});
    EXPECT_EQ(Slots(map), (Names{"-", "-", "-"}));
    EXPECT_FALSE(State(IDC_MAP_REMOVE).enabled);
}

TEST_F(MapPanelTest, APickRefusedKeepsThePickModeAndByNameOnlyGizmosAreOffered) {
    Do({"click 1063", "pick VelSphere001", "click 1063"});
    INode* helper = ip->CreateObjectNode(new PlainHelper);
    helper->SetName("Helper");
    INode* stone = ip->CreateObjectNode(new Stone);
    stone->SetName("Stone");
    EXPECT_EQ(ip->GetPickByNameNodes(), (std::vector<INode*>{boxNode, cylinderNode}));

    const struct {
        const char* what;
        INode* node;
    } refused[] = {
        {"a gizmo already in the list", sphereNode},
        {"a helper of another class", helper},
        {"an object that is no helper", stone},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(Try(std::string("pick ") + c.node->GetName())) << c.what;
        EXPECT_FALSE(ip->ClickNodeInViewport(c.node)) << c.what;
        EXPECT_FALSE(ip->PickByName(c.node)) << c.what;
        ViewExp* vpt = ip->GetActiveViewport();
        vpt->SetClosestHit(c.node, 0);
        EXPECT_FALSE(Panel()->Pick(ip, vpt)) << c.what;
        EXPECT_TRUE(Picking()) << c.what << ": the pick mode goes on";
        EXPECT_EQ(Slots(map), Names{"VelSphere001"}) << c.what;
    }
    ip->RightClickInViewport();
    EXPECT_FALSE(Picking()) << "a right click ends it";
    EXPECT_FALSE(State(IDC_MAP_PICK).checked);
}

TEST_F(MapPanelTest, PressingPickAgainOrAnyCommandEndsPickingFirst) {
    map->SetSubTexmap(0, NewMap());
    // A reload ends picking; the one this change asks for comes before the first press.
    PumpMessages();
    Do({"click 1063", "pick VelSphere001"});
    const struct {
        const char* command;
        const char* what;
    } commands[] = {
        {"click 1063", "Pick again"},
        {"click 1051", "a sub-map button"},
        {"click 1054", "Swap"},
        {"click 1064", "Remove"},
    };
    for (const auto& c : commands) {
        Do({"click 1063"});
        ASSERT_TRUE(Picking()) << c.what;
        Do({c.command});
        EXPECT_FALSE(Picking()) << c.what;
        EXPECT_FALSE(State(IDC_MAP_PICK).checked) << c.what << ": the button pops out";
        if (editor->GetEdited() != map) editor->GoToParent();
    }
}

TEST_F(MapPanelTest, AColourReleasedIsOneUndoStepAndACancelRestoresItExactly) {
    const Color odd(0.123f, 0.456f, 0.789f);
    map->SetColor(0, odd, 0);
    PumpMessages();
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(31, 116, 201));

    Do({"color-cancel 1047 255 0 0"});
    EXPECT_EQ(At(OUTSIDE), AColor(odd)) << "the colour as it was, not its 8-bit picture";
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(31, 116, 201));
    EXPECT_EQ(theHold.NumUndo(), 0);
    EXPECT_FALSE(theHold.Holding());

    const int samples = editor->NumSamplesDrawn();
    Do({"color 1047 255 0 0"});
    EXPECT_EQ(At(OUTSIDE), AColor(1, 0, 0));
    EXPECT_EQ(theHold.NumUndo(), 1);
    EXPECT_EQ(theHold.UndoLabel(), "Param Change");
    EXPECT_GT(editor->NumSamplesDrawn(), samples);
    EXPECT_EQ(editor->LastSample().c, Color(1, 0, 0)) << "the sample shows the new colour";

    Do({"click 1063", "pick VelSphere001", "color 1048 0 0 255"});
    EXPECT_EQ(At(IN_SPHERE), AColor(0, 0, 1));
    Do({"undo", "undo"});
    EXPECT_EQ(At(OUTSIDE), AColor(odd));
    EXPECT_EQ(At(IN_SPHERE), WHITE);
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(31, 116, 201)) << "the panel follows the undo";
}

TEST_F(MapPanelTest, AColourDraggedInPartsReachesTheMapAsItGoesAndIsOneUndoStep) {
    const Color odd(0.123f, 0.456f, 0.789f);
    map->SetColor(0, odd, 0);
    PumpMessages();
    Do({"press 1047", "drag 1047 255 0 0"});
    EXPECT_EQ(At(OUTSIDE), AColor(1, 0, 0)) << "the map follows the picker before the release";
    EXPECT_TRUE(theHold.Holding());
    Do({"drag 1047 0 255 0", "release-cancel 1047"});
    EXPECT_EQ(At(OUTSIDE), AColor(odd)) << "the colour from before the press, exactly";
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(31, 116, 201));
    EXPECT_EQ(theHold.NumUndo(), 0);
    EXPECT_FALSE(theHold.Holding());

    Do({"press 1047", "drag 1047 255 0 0", "drag 1047 0 0 255", "release 1047"});
    EXPECT_EQ(At(OUTSIDE), AColor(0, 0, 1));
    EXPECT_EQ(theHold.NumUndo(), 1) << "one step for the whole drag";
    Do({"undo"});
    EXPECT_EQ(At(OUTSIDE), AColor(odd));
}

TEST_F(MapPanelTest, SwatchesShowColoursClampedAndRoundedTo8Bits) {
    const struct {
        float value;
        BYTE shown;
    } cases[] = {{1.0f, 255}, {0.5f, 128}, {0.2f, 51}, {0.0f, 0}, {1.5f, 255}, {-0.25f, 0}};
    for (const auto& c : cases) {
        map->SetColor(1, Color(c.value, 0.5f, 1.0f), 0);
        PumpMessages();
        EXPECT_EQ(State(IDC_MAP_GIZMO_COLOR).color, RGB(c.shown, 128, 255)) << c.value;
    }
}

TEST_F(MapPanelTest, SwapExchangesColoursSubMapsAndTheirButtons) {
    auto* baseMap = NewMap();
    baseMap->SetColor(0, Color(1, 0, 0), 0);
    map->SetSubTexmap(0, baseMap);
    PumpMessages();
    const std::string baseName = State(IDC_MAP_BASE_MAP).text;
    EXPECT_EQ(baseName, baseMap->GetFullName().str());
    Do({"click 1063", "pick VelSphere001"});
    EXPECT_EQ(At(OUTSIDE), AColor(1, 0, 0));
    EXPECT_EQ(At(IN_SPHERE), WHITE);

    Do({"click 1054"});
    EXPECT_EQ(State(IDC_MAP_BASE_MAP).text, "None");
    EXPECT_EQ(State(IDC_MAP_GIZMO_MAP).text, baseName);
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(255, 255, 255));
    EXPECT_EQ(State(IDC_MAP_GIZMO_COLOR).color, RGB(0, 0, 0));
    EXPECT_EQ(At(OUTSIDE), WHITE);
    EXPECT_EQ(At(IN_SPHERE), AColor(1, 0, 0));
    EXPECT_EQ(editor->LastSample().c, Color(1, 1, 1)) << "the sample drawn at once is new";
}

TEST_F(MapPanelTest, ASubMapDraggedToTheOtherButtonIsCopiedThereAndTheButtonsFollow) {
    auto* red = NewMap();
    red->SetColor(0, Color(1, 0, 0), 0);
    map->SetSubTexmap(0, red);
    PumpMessages();
    Do({"click 1063", "pick VelSphere001"});
    // The drop asks how; OK takes the copy offered first.
    Do({"dialog ok"});
    ASSERT_TRUE(DragAndDrop(Control(IDC_MAP_BASE_MAP), Control(IDC_MAP_GIZMO_MAP)));
    ASSERT_TRUE(driver->Finish()) << "the drop's dialog took the answer";
    Texmap* copy = map->GetSubTexmap(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, red);
    EXPECT_EQ(State(IDC_MAP_GIZMO_MAP).text, copy->GetFullName().str());
    EXPECT_EQ(At(IN_SPHERE), AColor(1, 0, 0));
    Do({"undo"});
    EXPECT_EQ(State(IDC_MAP_GIZMO_MAP).text, "None") << "a drop is one undo step";
    EXPECT_EQ(At(IN_SPHERE), WHITE);
}

TEST_F(MapPanelTest, OnlyAClickActsNotTheDoubleClicksSecondNotification) {
    HWND page = editor->GetPanel().GetRollupPage(0)->hwnd;
    map->SetSubTexmap(1, NewMap());
    // A double-click on a button: its first press clicks, its second says double-click.
    Do({"click 1054"});
    for (int id : {IDC_MAP_SWAP, IDC_MAP_GIZMO_MAP, IDC_MAP_PICK, IDC_MAP_REMOVE}) {
        PostMessage(page, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_DOUBLECLICKED),
                    reinterpret_cast<LPARAM>(Control(id)));
        PumpMessages();
    }
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(255, 255, 255)) << "swapped once";
    EXPECT_EQ(editor->GetEdited(), map) << "no sub-map request was posted";
    EXPECT_FALSE(Picking());
}

TEST_F(MapPanelTest, ASubMapButtonOpensItsMapAndABlendMapOpensItsOwnPanel) {
    auto* inner = NewMap();
    inner->SetColor(0, Color(0, 1, 0), 0);
    map->SetSubTexmap(1, inner);
    GizmoMapDlg* panel = Panel();
    Do({"click 1052"});
    EXPECT_EQ(editor->GetEdited(), inner);
    EXPECT_EQ(Panel(), panel) << "the same panel, switched to the sub-map";
    EXPECT_EQ(panel->GetThing(), inner);
    EXPECT_EQ(inner->paramDlg, panel);
    EXPECT_EQ(map->paramDlg, nullptr);
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(0, 255, 0));
    Do({"color 1047 0 0 255"});
    EXPECT_EQ(inner->GetColor(0), Color(0, 0, 1));
    EXPECT_EQ(map->GetColor(0), Color(0, 0, 0));

    Do({"click 4001"});
    EXPECT_EQ(editor->GetEdited(), map) << "back to the parent";
    EXPECT_EQ(map->paramDlg, Panel());
    EXPECT_EQ(inner->paramDlg, nullptr);
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(0, 0, 0));
    Do({"click 1051"});
    EXPECT_EQ(editor->GetEdited(), map) << "an empty slot opens nothing";
}

TEST_F(MapPanelTest, TheOutputPageFollowsTheMapShownItsTimeAndReloads) {
    auto* inner = NewMap();
    map->SetSubTexmap(0, inner);
    AnimateOn();
    map->GetTextureOutput()->GetParamBlock()->SetValue(TEXOUT_RGB_LEVEL, 160, 0.5f);
    AnimateOff();
    PumpMessages();
    EXPECT_EQ(State(IDC_TEXOUT_LEVEL_SPIN).value, 1.0f);
    Do({"time 160"});
    EXPECT_EQ(State(IDC_TEXOUT_LEVEL_SPIN).value, 0.5f) << "shown at the new time";
    EXPECT_EQ(At(OUTSIDE, 160), AColor(0, 0, 0));

    Do({"click 1051"});
    EXPECT_EQ(State(IDC_TEXOUT_LEVEL_SPIN).value, 1.0f) << "the sub-map's own output";
    Do({"type 4034 0.25"});
    EXPECT_EQ(At(OUTSIDE, 160), AColor(0.125f, 0.125f, 0.125f))
        << "the sub-map's offset, at the map's own level of 0.5";
    Do({"click 4001"});
    EXPECT_EQ(State(IDC_TEXOUT_OFFSET_SPIN).value, 0.0f) << "the map's own output again";

    map->GetTextureOutput()->Reset();
    editor->ReloadDialog();
    EXPECT_EQ(State(IDC_TEXOUT_LEVEL_SPIN).value, 1.0f) << "a reload shows the stage's new block";
}

TEST_F(MapPanelTest, AnotherTimeReloadsTheColoursAndEndsPickingTheSameTimeDoesNothing) {
    AnimateOn();
    map->SetColor(0, Color(1, 0, 0), 160);
    AnimateOff();
    PumpMessages();
    EXPECT_EQ(At(OUTSIDE, 0), BLACK);
    EXPECT_EQ(At(OUTSIDE, 160), AColor(1, 0, 0));

    Do({"click 1063", "time 0"});
    EXPECT_TRUE(Picking()) << "the time shown already changes nothing";
    Do({"time 160"});
    EXPECT_FALSE(Picking());
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(255, 0, 0));
    Do({"click 1063"});
    Panel()->SetTime(160);
    EXPECT_TRUE(Picking());
    Do({"click 1063"});
    Do({"animate on", "color 1047 0 255 0", "animate off"});
    EXPECT_EQ(At(OUTSIDE, 160), AColor(0, 1, 0)) << "edits are made at the time shown";
    EXPECT_EQ(At(OUTSIDE, 0), BLACK);
}

TEST_F(MapPanelTest, ChangesMadeElsewhereShowOnceAtTheNextPaint) {
    // The map updates its sub-map whenever it rebuilds, so the flat map counts the reloads.
    auto* flat = new FlatMap(AColor(0, 0, 1));
    map->SetSubTexmap(1, flat);
    PumpMessages();
    HWND page = editor->GetPanel().GetRollupPage(0)->hwnd;
    const int updates = flat->updates;
    map->SetColor(0, Color(1, 0, 0), 0);
    map->SetColor(0, Color(0, 1, 0), 0);
    static_cast<IGizmoBlendMapEdit*>(map)->PickGizmo(boxNode, 0);
    EXPECT_TRUE(IsWindowInvalid(page));
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(0, 0, 0)) << "nothing reloads before it";
    EXPECT_EQ(flat->updates, updates);
    PumpMessages();
    EXPECT_EQ(flat->updates, updates + 1) << "one reload for three changes";
    EXPECT_FALSE(IsWindowInvalid(page));
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(0, 255, 0));
    EXPECT_EQ(Lines(), Names{"VelBox001"});
    EXPECT_EQ(At(IN_BOX), AColor(0, 0, 1));
}

TEST_F(MapPanelTest, RemoveTakesTheGizmoTheUserChoseWhenTheListIsOlderThanTheMap) {
    for (const char* gizmo : {"VelBox001", "VelCyl001", "VelSphere001"})
        Do({"click 1063", std::string("pick ") + gizmo});
    // The box goes while the list still shows it, before the panel could repaint.
    Do({"choose 1065 1"});
    ip->DeleteNode(boxNode);
    Do({"click 1064"});
    EXPECT_EQ(Slots(map), (Names{"-", "-", "VelSphere001"})) << "the cylinder, as chosen";
    EXPECT_EQ(Lines(), Names{"VelSphere001"});
    EXPECT_EQ(At(IN_CYLINDER), BLACK);
    EXPECT_EQ(At(IN_SPHERE), WHITE);

    Do({"click 1063", "pick VelCyl001", "choose 1065 0"});
    ip->DeleteNode(cylinderNode);
    Do({"click 1064"});
    EXPECT_EQ(Slots(map), (Names{"-", "-", "VelSphere001"}))
        << "what was chosen is gone, so nothing else goes";
}

TEST_F(MapPanelTest, SetThingTakesOnlyABlendMapAndAMapWithoutOutputShowsNoOutputPage) {
    SetAssertHandler(CountAssertion);
    assertions = 0;
    auto* flat = Keep(new FlatMap(AColor(1, 0, 0)));
    Panel()->SetThing(nullptr);
    Panel()->SetThing(flat);
    EXPECT_EQ(assertions, 2);
    EXPECT_EQ(Panel()->GetThing(), map) << "the map shown stays";
    EXPECT_EQ(map->paramDlg, Panel());

    auto* bare = NewMap();
    bare->SetColor(0, Color(0, 0, 1), 0);
    bare->DeleteReference(BLEND_MAP_TEXOUT_REF);
    ASSERT_EQ(bare->GetTextureOutput(), nullptr);
    editor->Edit(bare);
    EXPECT_EQ(Panel()->GetThing(), bare);
    EXPECT_EQ(Titles(), (Names{"Basic Parameters", "About Velorin"}));
    EXPECT_EQ(State(IDC_MAP_BASE_COLOR).color, RGB(0, 0, 255));
    Do({"color 1047 255 255 0"});
    EXPECT_EQ(bare->GetColor(0), Color(1, 1, 0));
    editor->Edit(map);
    EXPECT_EQ(Titles(), (Names{"Basic Parameters", "Output", "About Velorin"}));
    EXPECT_TRUE(editor->GetPanel().GetRollupPage(2)->closed);
    editor->Edit(nullptr);
    editor->Edit(bare);
    EXPECT_EQ(Titles(), (Names{"Basic Parameters", "About Velorin"}));
    EXPECT_EQ(assertions, 2);
}

TEST_F(MapPanelTest, ADragInTheColourPickerClosesItsStepWhenThePanelSwitchesOrGoes) {
    HWND base = Control(IDC_MAP_BASE_COLOR);
    auto drag = [&](COLORREF c) {
        PostMessage(Control(IDC_MAP_BASE_COLOR), CSW_USER_DRAG, c, 0);
        PumpMessages();
    };
    PostMessage(base, CSW_USER_PRESS, 0, 0);
    drag(RGB(255, 0, 0));
    EXPECT_EQ(map->GetColor(0), Color(1, 0, 0));
    auto* other = NewMap();
    editor->Edit(other);
    EXPECT_FALSE(theHold.Holding()) << "switched mid-drag, the step is closed";
    EXPECT_EQ(theHold.NumUndo(), 1);
    drag(RGB(0, 255, 0));
    PostMessage(base, CSW_USER_RELEASE, TRUE, 0);
    PumpMessages();
    EXPECT_EQ(other->GetColor(0), Color(0, 0, 0)) << "the rest of the drag edits nothing";
    EXPECT_EQ(map->GetColor(0), Color(1, 0, 0));
    EXPECT_EQ(theHold.NumUndo(), 1);
    Do({"undo"});
    EXPECT_EQ(At(OUTSIDE), BLACK);

    editor->Edit(map);
    base = Control(IDC_MAP_BASE_COLOR);
    PostMessage(base, CSW_USER_PRESS, 0, 0);
    drag(RGB(0, 0, 255));
    editor->Edit(nullptr);
    EXPECT_FALSE(theHold.Holding()) << "destroyed mid-drag, the step is closed";
    EXPECT_EQ(At(OUTSIDE), AColor(0, 0, 1));
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 0) << "the panel let go of its controls";
}

// The panel in an editor that notes, at each sample it is asked to draw, how often the map
// had told its dependents of a change by then.
class SampleProbe : public TestMtlParams, public ReferenceMaker {
public:
    explicit SampleProbe(GizmoBlendMap* m) { MakeRefByID(FOREVER, 0, m); }
    ~SampleProbe() override { DeleteAllRefsFromMe(); }
    void MtlChanged() override { changesAtSample.push_back(changes); }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return watched; }
    void SetReference(int, RefTargetHandle target) override {
        watched = dynamic_cast<GizmoBlendMap*>(target);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
        if (message == REFMSG_CHANGE) ++changes;
        return REF_SUCCEED;
    }

    GizmoBlendMap* watched = nullptr;
    int changes = 0;
    std::vector<int> changesAtSample;
};

TEST_F(MapPanelTest, EveryEditTellsTheMapsDependentsBeforeTheSampleIsDrawn) {
    editor->Edit(nullptr);
    SampleProbe probe(map);
    ParamDlg* dlg = map->CreateParamDlg(nullptr, &probe);
    driver = std::make_unique<PanelDriver>(&probe.panel);
    PumpMessages();
    const struct {
        const char* command;
        bool drawsSample;
    } steps[] = {{"click 1063", false},        {"pick VelSphere001", true}, {"click 1054", true},
                 {"color 1047 255 0 0", true}, {"choose 1065 0", false},    {"click 1064", true}};
    for (const auto& step : steps) {
        const int before = probe.changes;
        const size_t samples = probe.changesAtSample.size();
        Do({step.command});
        EXPECT_EQ(probe.changesAtSample.size() > samples, step.drawsSample) << step.command;
        for (size_t i = samples; i < probe.changesAtSample.size(); ++i)
            EXPECT_GT(probe.changesAtSample[i], before) << step.command << ", sample " << i;
    }
    EXPECT_EQ(At(OUTSIDE), AColor(1, 0, 0));
    EXPECT_EQ(At(IN_SPHERE), AColor(1, 0, 0)) << "swapped, recoloured, removed";
    driver.reset();
    dlg->DeleteThis();
    EXPECT_EQ(map->paramDlg, nullptr);
}

TEST_F(MapPanelTest, APanelOutlivingItsMapOrItsOwnEndStaysHarmless) {
    editor->Edit(nullptr);
    SampleProbe probe(map);
    auto* gone = new GizmoBlendMap;
    ParamDlg* dlg = gone->CreateParamDlg(nullptr, &probe);
    driver = std::make_unique<PanelDriver>(&probe.panel);
    gone->DeleteMe();
    EXPECT_EQ(dlg->GetThing(), nullptr) << "the map's end told its panel";
    Do({"click 1054", "click 1063", "color 1047 255 0 0"});
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);
    dlg->SetTime(160);
    dlg->ReloadDialog();

    // The editor removes the pages after the panel: what reaches them meanwhile finds nobody.
    HWND main = probe.panel.GetRollupPage(0)->hwnd;
    HWND about = probe.panel.GetRollupPage(2)->hwnd;
    dlg->DeleteThis();
    EXPECT_EQ(GetWindowLong(main, GWL_USERDATA), 0);
    EXPECT_EQ(GetWindowLong(about, GWL_USERDATA), 0);
    InvalidateRect(main, nullptr, FALSE);
    Do({"click 1054", "color 1048 255 0 0"});
    PumpMessages();
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 0);
}

} // namespace
