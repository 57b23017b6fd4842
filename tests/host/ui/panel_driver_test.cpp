#include "host/ui/panel_driver.h"

#include "host/core/hold.h"
#include "host/core/interval.h"
#include "host/core/reference_holder.h"
#include "host/scene/interface.h"
#include "host/scene/pick_mode_callback.h"
#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/param_map.h"
#include "tests/host/scene/scene_test_objects.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The notice's OK ends it unless it is stubborn; what it returned shows in IDC_CENTRED.
bool stubbornNotice = false;

INT_PTR NoticeProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND) return msg == WM_INITDIALOG;
    if (LOWORD(wParam) == IDOK && !stubbornNotice) EndDialog(hDlg, 1);
    if (LOWORD(wParam) == IDCANCEL) EndDialog(hDlg, 0);
    return TRUE;
}

// The all-controls page whose custom button, besides toggling, shows the notice.
INT_PTR NoticingProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_CUSTBUTTON) {
        INT_PTR answer = DialogBoxParam(TestInstance(), IDD_NOTICE, hDlg, NoticeProc, 0);
        SetDlgItemText(hDlg, IDC_CENTRED, std::to_string(answer).c_str());
        return TRUE;
    }
    return AllControlsProc(hDlg, msg, wParam, lParam);
}

// Picks one node through PickNode with its filter (none unless set), and ends on a pick.
class NodePickMode : public PickModeCallback {
public:
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        return ip->PickNode(hWnd, m, filter) != nullptr;
    }
    BOOL Pick(IObjParam*, ViewExp* vpt) override {
        picked = vpt->GetClosestHit() ? vpt->GetClosestHit()->nodeRef : nullptr;
        return TRUE;
    }
    PickNodeCallback* GetFilter() override { return filter; }

    INode* picked = nullptr;
    PickNodeCallback* filter = nullptr;
};

class NotThis : public PickNodeCallback {
public:
    explicit NotThis(INode* node_) : node(node_) {}
    BOOL Filter(INode* n) override { return n != node; }
    INode* node;
};

struct RefusalCase {
    const char* script;
    int line;
    const char* why;
};

/// `line` of a script, done by `driver` as the script's first line.
PanelOutcome Act(PanelDriver& driver, const char* line) {
    PanelScriptLine read = ParsePanelAction(line);
    return read.action ? driver.Do({1, *read.action}) : PanelOutcome{false, 1, read.error};
}

class PanelDriverTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        SegmentObject::live = 0;
        stubbornNotice = false;
        ip = GetCOREInterface();
        page = ip->AddRollupPage(TestInstance(), IDD_ALL_CONTROLS, NoticingProc, "All Controls");
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        WindowTest::TearDown();
        EXPECT_EQ(SegmentObject::live, 0);
    }

    /// Runs `text` as a script with a driver of the command panel.
    PanelOutcome Run(const std::string& text) {
        std::istringstream in(text);
        PanelDriver driver(ip->GetCommandPanel());
        return RunPanelScript(driver, ParsePanelScript(in));
    }
    /// Runs the case's script and expects it stopped at the case's line for its reason.
    void ExpectRefused(const RefusalCase& c) {
        PanelOutcome outcome = Run(c.script);
        EXPECT_FALSE(outcome) << c.script;
        EXPECT_EQ(outcome.line, c.line) << c.script;
        EXPECT_EQ(outcome.why, c.why) << c.script;
    }

    ControlState State(int id, HWND dialog = nullptr) {
        return GetControlState(GetDlgItem(dialog ? dialog : page, id));
    }

    INode* SegmentAt(float y) { return ::SegmentAt(ip, y); }

    IObjParam* ip = nullptr;
    HWND page = nullptr;
};

struct ControlCase {
    const char* script;
    int id;
    std::function<void(const ControlState&)> expect;
};

TEST_F(PanelDriverTest, EachControlActionActsAsAPersonDoes) {
    const ControlCase cases[] = {
        {"click 104", IDC_CHECK, [](const ControlState& s) { EXPECT_TRUE(s.checked); }},
        {"click 104\nclick 104", IDC_CHECK, [](const ControlState& s) { EXPECT_FALSE(s.checked); }},
        {"click 106", IDC_RADIO_A2, [](const ControlState& s) { EXPECT_TRUE(s.checked); }},
        {"type 114 two words", IDC_EDIT,
         [](const ControlState& s) { EXPECT_EQ(s.text, "two words"); }},
        {"type 116 60", IDC_SPIN, [](const ControlState& s) { EXPECT_EQ(s.value, 60.0f); }},
        {"type 115 61.5", IDC_SPIN, [](const ControlState& s) { EXPECT_EQ(s.value, 61.5f); }},
        {"type 115 lots", IDC_SPIN, [](const ControlState& s) { EXPECT_EQ(s.value, 25.0f); }},
        {"spin 116 40", IDC_SPIN, [](const ControlState& s) { EXPECT_EQ(s.value, 40.0f); }},
        {"spin 116 400", IDC_SPIN, [](const ControlState& s) { EXPECT_EQ(s.value, 100.0f); }},
        {"color 118 0 128 255", IDC_SWATCH,
         [](const ControlState& s) { EXPECT_EQ(s.color, RGB(0, 128, 255)); }},
        {"color-cancel 118 0 128 255", IDC_SWATCH,
         [](const ControlState& s) { EXPECT_EQ(s.color, RGB(255, 0, 0)); }},
        {"choose 111 2", IDC_COMBO, [](const ControlState& s) { EXPECT_EQ(s.selected, 2); }},
        {"scroll 112 line-down", IDC_SCROLL, [](const ControlState& s) { EXPECT_EQ(s.pos, 4); }},
        {"scroll 112 line-up", IDC_SCROLL, [](const ControlState& s) { EXPECT_EQ(s.pos, 2); }},
        {"scroll 112 page-down", IDC_SCROLL, [](const ControlState& s) { EXPECT_EQ(s.pos, 8); }},
        {"scroll 112 page-up", IDC_SCROLL, [](const ControlState& s) { EXPECT_EQ(s.pos, 0); }},
        {"scroll 112 thumb 9", IDC_SCROLL, [](const ControlState& s) { EXPECT_EQ(s.pos, 9); }},
        {"scroll 112 thumb 90", IDC_SCROLL, [](const ControlState& s) { EXPECT_EQ(s.pos, 10); }},
        {"dialog ok\nclick 117", IDC_CUSTBUTTON,
         [](const ControlState& s) { EXPECT_FALSE(s.checked); }},
        {"press 116\ndrag 116 40\ndrag 116 400\nrelease 116", IDC_SPIN,
         [](const ControlState& s) { EXPECT_EQ(s.value, 100.0f); }},
        {"press 116\ndrag 116 40\nrelease-cancel 116", IDC_SPIN,
         [](const ControlState& s) { EXPECT_EQ(s.value, 25.0f); }},
        {"press 116\nrelease 116", IDC_SPIN,
         [](const ControlState& s) { EXPECT_EQ(s.value, 25.0f); }},
        {"press 118\ndrag 118 9 9 9\ndrag 118 0 128 255\nrelease 118", IDC_SWATCH,
         [](const ControlState& s) { EXPECT_EQ(s.color, RGB(0, 128, 255)); }},
        {"press 118\ndrag 118 0 128 255\nrelease-cancel 118", IDC_SWATCH,
         [](const ControlState& s) { EXPECT_EQ(s.color, RGB(255, 0, 0)); }},
        {"press 116\nrelease 116\npress 118\nrelease 118\nclick 104", IDC_CHECK,
         [](const ControlState& s) { EXPECT_TRUE(s.checked); }},
    };
    for (const ControlCase& c : cases) {
        ip->DeleteRollupPage(page);
        page = ip->AddRollupPage(TestInstance(), IDD_ALL_CONTROLS, NoticingProc, "All Controls");
        PanelOutcome outcome = Run(c.script);
        EXPECT_TRUE(outcome) << c.script << ": line " << outcome.line << ": " << outcome.why;
        c.expect(State(c.id));
        if (::testing::Test::HasFailure()) ADD_FAILURE() << "in script:\n" << c.script;
    }
}

TEST_F(PanelDriverTest, AnActionThatCannotBeDoneStopsTheScriptAtItsLine) {
    EnableWindow(GetDlgItem(page, IDC_PUSH), FALSE);
    ShowWindow(GetDlgItem(page, IDC_BITMAP), SW_HIDE);
    ip->AddRollupPage(TestInstance(), IDD_MAP, nullptr, "Rolled Up", 0, APPENDROLL_CLOSED);
    const RefusalCase cases[] = {
        {"click 999", 1, "no control 999 in the panel"},
        {"click -1", 1, "controls without an id cannot be named"},
        {"click 100", 1, "control 100 is a static, not a button"},
        {"click 103", 1, "control 103 is disabled"},
        {"type 113 x", 1, "control 113 is hidden"},
        {"click 20", 1, "control 20 is on the rolled-up page \"Rolled Up\""},
        {"spin 114 3", 1, "control 114 is an edit, not a spinner"},
        {"type 118 3", 1, "control 118 is a swatch, not an edit"},
        {"color 116 1 2 3", 1, "control 116 is a spinner, not a colour swatch"},
        {"choose 111 3", 1, "control 111 has 3 lines, no line 3"},
        {"scroll 111 line-up", 1, "control 111 is a combo, not a scroll bar"},
        {"# first\nclick 104\n\nclick 999\nclick 104", 4, "no control 999 in the panel"},
        {"undo", 1, "nothing to undo"},
        {"redo", 1, "nothing to redo"},
        {"pick Nobody", 1, "no node named \"Nobody\""},
        {"edit Nobody", 1, "no node named \"Nobody\""},
        {"click 104\nclik 104", 2,
         "unknown action \"clik\" (click, type, spin, color, color-cancel, choose, scroll, pick, "
         "dialog, edit, time, animate, undo, redo, press, drag, release, release-cancel)"},
    };
    for (const RefusalCase& c : cases) {
        ExpectRefused(c);
        CheckDlgButton(page, IDC_CHECK, BST_UNCHECKED);
    }
    const RefusalCase dragCases[] = {
        {"drag 116 3", 1, "control 116 is not pressed (press 116 first)"},
        {"release 118", 1, "control 118 is not pressed (press 118 first)"},
        {"press 116\nrelease 116\nrelease-cancel 116", 3,
         "control 116 is not pressed (press 116 first)"},
        {"press 114", 1, "control 114 is an edit, not a spinner or a colour swatch"},
        {"press 20", 1, "control 20 is on the rolled-up page \"Rolled Up\""},
        {"press 116\npress 118", 2, "control 116 is pressed already: release it first"},
        {"press 116\npress 116", 2, "control 116 is pressed already: release it first"},
        {"press 116\ndrag 118 1 2 3", 2, "control 118 is not pressed (control 116 is)"},
        {"press 116\nrelease 118", 2, "control 118 is not pressed (control 116 is)"},
        {"press 116\ndrag 116 1 2 3", 2, "control 116 is a spinner, not a colour swatch"},
        {"press 118\ndrag 118 5", 2, "control 118 is a swatch, not a spinner"},
        {"press 116\nclick 104", 2,
         "control 116 is pressed: release it (release 116 or release-cancel 116) first"},
        {"press 118\nspin 116 3", 2,
         "control 118 is pressed: release it (release 118 or release-cancel 118) first"},
        {"press 116\nundo", 2,
         "control 116 is pressed: release it (release 116 or release-cancel 116) first"},
        {"press 116\ndialog ok 3", 2,
         "control 116 is pressed: release it (release 116 or release-cancel 116) first"},
        {"click 104\npress 116\ndrag 116 30", 2,
         "control 116 is pressed and never released (release 116 or release-cancel 116)"},
    };
    for (const RefusalCase& c : dragCases) {
        ExpectRefused(c);
        CheckDlgButton(page, IDC_CHECK, BST_UNCHECKED);
    }
    Run("press 116\ndrag 116 30");
    EXPECT_EQ(State(IDC_SPIN).value, 30.0f) << "a drag never released is let go, kept";
    EXPECT_TRUE(Run("press 116\nrelease 116")) << "and nothing stays pressed after the run";
    Run("click 104\nclick 999\nclick 104");
    EXPECT_TRUE(State(IDC_CHECK).checked) << "the actions before the refused one were done";
    CheckDlgButton(page, IDC_CHECK, BST_UNCHECKED);
    Run("click 104\nclik 104");
    EXPECT_FALSE(State(IDC_CHECK).checked) << "a script that does not read runs nothing";
}

TEST_F(PanelDriverTest, ModalDialogsAreAnsweredInTheOrderGiven) {
    const std::pair<const char*, const char*> cases[] = {
        {"dialog ok 42\nclick 103", "42"},
        {"dialog ok 5000\nclick 103", "999"},
        {"dialog ok\nclick 103", "12"},
        {"dialog cancel\nclick 103", "-1"},
        {"dialog ok 3\ndialog ok 4\nclick 103\nclick 103", "4"},
        {"dialog cancel\nclick 117", "0"},
        {"dialog ok\nclick 117", "1"},
    };
    for (const auto& [script, shown] : cases) {
        PanelOutcome outcome = Run(script);
        EXPECT_TRUE(outcome) << script << ": line " << outcome.line << ": " << outcome.why;
        EXPECT_EQ(State(IDC_CENTRED).text, shown) << script;
        EXPECT_TRUE(GetOpenModalDialogs().empty());
    }
    EXPECT_EQ(NumWindows(), 1 + 1 + 19) << "the panel, its page and its controls";
}

// A page that shows the panel to a person answers a dialog the way a script does: it shows the
// dialog that opened unanswered, then sends the answer and the action again.
TEST_F(PanelDriverTest, ADialogNobodyAnsweredIsShownAsItOpened) {
    PanelOutcome outcome = Run("click 103");
    ASSERT_FALSE(outcome);
    ASSERT_TRUE(outcome.dialog);
    EXPECT_EQ(outcome.dialog->title, "Set Number");
    EXPECT_EQ(outcome.dialog->valueField, IDC_NUMBER_SPIN);
    auto spinner = std::find_if(outcome.dialog->controls.begin(), outcome.dialog->controls.end(),
                                [](const ControlState& c) { return c.id == IDC_NUMBER_SPIN; });
    ASSERT_NE(spinner, outcome.dialog->controls.end());
    EXPECT_EQ(spinner->value, 12.0f) << "as it opened";
    EXPECT_EQ(State(IDC_CENTRED).text, "-1") << "cancelled";

    EXPECT_TRUE(Run("dialog ok 42\nclick 103"));
    EXPECT_EQ(State(IDC_CENTRED).text, "42");
    EXPECT_FALSE(Run("dialog ok 42").dialog) << "other refusals show no dialog";
}

TEST_F(PanelDriverTest, ADialogThatCannotBeAnsweredRefusesAtTheLineToBlame) {
    const RefusalCase cases[] = {
        {"click 104\nclick 103", 2,
         "this opened the dialog \"Set Number\", which no dialog line before it answers"},
        {"dialog ok 7", 1,
         "no dialog opened to take this answer (a dialog line goes before the action that "
         "opens the dialog)"},
        {"dialog ok 7\nclick 104", 1,
         "no dialog opened to take this answer (a dialog line goes before the action that "
         "opens the dialog)"},
        {"dialog ok 7\nclick 117", 1, "the dialog \"Notice\" has nothing to type \"7\" into"},
        {"dialog ok abc\tdef\nclick 103", 1,
         "the dialog \"Set Number\": text to type holds a control character"},
    };
    for (const RefusalCase& c : cases) {
        ExpectRefused(c);
        EXPECT_TRUE(GetOpenModalDialogs().empty()) << "the host closed it";
    }
    EXPECT_EQ(State(IDC_CENTRED).text, "-1") << "an unanswered dialog is cancelled";

    stubbornNotice = true;
    PanelOutcome stuck = Run("dialog ok\nclick 117");
    EXPECT_EQ(stuck.line, 1);
    EXPECT_EQ(stuck.why, "the dialog \"Notice\" stayed open after it");
    EXPECT_EQ(State(IDC_CENTRED).text, "0") << "cancelled by the host";
}

TEST_F(PanelDriverTest, PickClicksTheNamedNodeWhereThePickModeFindsIt) {
    INode* low = SegmentAt(0);
    INode* high = SegmentAt(2);
    INode* twin = SegmentAt(2);
    SegmentAt(1000);
    NodePickMode mode;
    EXPECT_EQ(Run("pick Segment002").why, "no pick mode is in force to pick \"Segment002\"");

    ip->SetPickMode(&mode);
    ASSERT_TRUE(Run("pick Segment001"));
    EXPECT_EQ(mode.picked, low) << "not its neighbour two pixels off";
    EXPECT_EQ(ip->GetCurPickMode(), nullptr) << "the mode ended on the pick";

    ip->SetPickMode(&mode);
    ASSERT_TRUE(Run("pick Segment002"));
    EXPECT_EQ(mode.picked, high);
    ip->SetPickMode(&mode);
    EXPECT_EQ(Run("pick Segment003").why,
              "\"Segment003\" lies under other nodes wherever it is drawn in the viewport");
    EXPECT_EQ(Run("pick Segment004").why, "\"Segment004\" is not in view in the viewport");
    high->Hide(TRUE);
    EXPECT_EQ(Run("pick Segment002").why, "\"Segment002\" is hidden");
    ASSERT_TRUE(Run("pick Segment003")) << "its twin hidden, it can be clicked";
    EXPECT_EQ(mode.picked, twin);

    NotThis notLow(low);
    mode.filter = &notLow;
    ip->SetPickMode(&mode);
    EXPECT_EQ(Run("pick Segment001").why, "the pick mode does not take \"Segment001\"");
    EXPECT_EQ(ip->GetCurPickMode(), &mode) << "still picking";
    ip->ClearPickMode();
}

TEST_F(PanelDriverTest, EditSwitchesTheCommandPanelToTheNamedNode) {
    std::vector<EditCall> log;
    INode* a = SegmentAt(0);
    INode* b = SegmentAt(5);
    for (INode* n : {a, b}) static_cast<SegmentObject*>(n->GetObjectRef())->editLog = &log;
    ASSERT_TRUE(Run("edit Segment001\nedit Segment002"));
    EXPECT_EQ(ip->GetEditedObject(), b->GetObjectRef());
    EXPECT_TRUE(b->Selected());
    EXPECT_FALSE(a->Selected()) << "selected alone";
    const std::vector<EditCall> expected = {
        {true, a->GetObjectRef(), 0, nullptr},
        {false, a->GetObjectRef(), 0, b->GetObjectRef()},
        {true, b->GetObjectRef(), 0, a->GetObjectRef()},
    };
    EXPECT_EQ(log, expected) << "same class: the rollups stay";
    ip->EndObjectParams();
}

// A page of IDD_MAP whose float spinner is bound to an animatable float.
class PanelDriverMapTest : public PanelDriverTest {
protected:
    void SetUp() override {
        PanelDriverTest::SetUp();
        block = CreateParameterBlock(LAYOUT, 1, 0);
        holder.Hold(block);
        block->SetValue(0, 0, 25.0f);
        map = CreateCPParamMap(UI, 1, block, ip, TestInstance(), IDD_MAP, "Parameters", 0);
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        DestroyCPParamMap(map);
        holder.DeleteAllRefsFromMe();
        PanelDriverTest::TearDown();
    }
    float Value(TimeValue t) {
        float v = 0;
        Interval valid = FOREVER;
        block->GetValue(0, t, v, valid);
        return v;
    }
    float Shown() { return State(IDC_MAP_FLOAT_SPIN, map->GetHWnd()).value; }

    static inline const ParamBlockDescID LAYOUT[] = {{TYPE_FLOAT, nullptr, TRUE, 0}};
    static inline ParamUIDesc UI[] = {
        ParamUIDesc(0, EDITTYPE_FLOAT, IDC_MAP_FLOAT_EDIT, IDC_MAP_FLOAT_SPIN, 0.0f, 100.0f, 1.0f)};
    /// Keeps the block alive as its object would.
    ReferenceHolder<IParamBlock> holder;
    IParamBlock* block = nullptr;
    IParamMap* map = nullptr;
};

TEST_F(PanelDriverMapTest, TimeAnimateUndoAndRedoReachTheBlockAndThePanelFollows) {
    ASSERT_TRUE(Run("animate on\ntime 160\nspin 11 75\nanimate off"));
    EXPECT_EQ(Value(160), 75.0f) << "a key at frame 1";
    EXPECT_EQ(Value(0), 25.0f) << "and one kept at 0";
    EXPECT_EQ(Shown(), 75.0f);
    ASSERT_TRUE(Run("time 80"));
    EXPECT_EQ(Shown(), 50.0f) << "the panel shows the block at the new time";
    ASSERT_TRUE(Run("spin 11 60\nundo"));
    EXPECT_EQ(Shown(), 50.0f) << "the undone edit leaves the panel as it was";
    ASSERT_TRUE(Run("undo\nredo"));
    EXPECT_EQ(Value(160), 75.0f);
    EXPECT_EQ(Shown(), 50.0f);
    EXPECT_FALSE(ip->IsAnimateMode());
}

TEST_F(PanelDriverMapTest, ADragReachesTheBlockAsItGoesAndIsOneUndoStep) {
    PanelDriver driver(ip->GetCommandPanel());
    ASSERT_TRUE(Act(driver, "press 11"));
    ASSERT_TRUE(Act(driver, "drag 11 30"));
    EXPECT_EQ(Value(0), 30.0f) << "the block follows the drag before the release";
    EXPECT_EQ(Shown(), 30.0f);
    ASSERT_TRUE(Act(driver, "drag 11 45"));
    EXPECT_EQ(theHold.NumUndo(), 0) << "no step while the mouse is down";
    ASSERT_TRUE(Act(driver, "release 11"));
    EXPECT_EQ(Value(0), 45.0f);
    EXPECT_EQ(theHold.NumUndo(), 1) << "one step for the whole drag";
    ASSERT_TRUE(Act(driver, "undo"));
    EXPECT_EQ(Value(0), 25.0f) << "the whole drag undone at once";
    EXPECT_EQ(Shown(), 25.0f);

    ASSERT_TRUE(Act(driver, "press 11"));
    ASSERT_TRUE(Act(driver, "drag 11 70"));
    EXPECT_EQ(Value(0), 70.0f);
    ASSERT_TRUE(Act(driver, "release-cancel 11"));
    EXPECT_EQ(Value(0), 25.0f) << "a cancelled drag puts back the value from before the press";
    EXPECT_EQ(Shown(), 25.0f);
    EXPECT_EQ(theHold.NumUndo(), 0) << "and leaves no step";
    EXPECT_FALSE(theHold.Holding());
}

TEST_F(PanelDriverTest, APageThatGoesMidDragTakesTheDragWithIt) {
    PanelDriver driver(ip->GetCommandPanel());
    ASSERT_TRUE(Act(driver, "press 116"));
    ip->DeleteRollupPage(page);
    page = ip->AddRollupPage(TestInstance(), IDD_ALL_CONTROLS, NoticingProc, "All Controls");
    EXPECT_EQ(driver.Pressed(), std::nullopt);
    PanelOutcome outcome = Act(driver, "click 104");
    EXPECT_TRUE(outcome) << outcome.why;
    EXPECT_TRUE(State(IDC_CHECK).checked);
}

} // namespace
