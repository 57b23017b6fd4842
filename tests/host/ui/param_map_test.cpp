#include "host/ui/param_map.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/interval.h"
#include "host/core/reference_holder.h"
#include "host/scene/interface.h"
#include "host/shading/imtl_params.h"
#include "host/ui/control_state.h"
#include "host/ui/rollup_panel.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"
#include "tests/host/ui/test_mtl_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

enum { P_FLOAT, P_INT, P_CHECK, P_RADIO };

const ParamBlockDescID LAYOUT[] = {
    {TYPE_FLOAT, nullptr, TRUE, P_FLOAT},
    {TYPE_INT, nullptr, FALSE, P_INT},
    {TYPE_INT, nullptr, FALSE, P_CHECK},
    {TYPE_INT, nullptr, FALSE, P_RADIO},
};

const int RADIO_IDS[] = {IDC_MAP_RADIO0, IDC_MAP_RADIO1, IDC_MAP_RADIO2};

ParamUIDesc UI[] = {
    ParamUIDesc(P_FLOAT, EDITTYPE_POS_FLOAT, IDC_MAP_FLOAT_EDIT, IDC_MAP_FLOAT_SPIN, 0.0f, 100.0f,
                SPIN_AUTOSCALE),
    ParamUIDesc(P_INT, EDITTYPE_INT, IDC_MAP_INT_EDIT, IDC_MAP_INT_SPIN, 0.0f, 10.0f, 1.0f),
    ParamUIDesc(P_CHECK, TYPE_SINGLECHECKBOX, IDC_MAP_CHECK),
    ParamUIDesc(P_RADIO, TYPE_RADIO, RADIO_IDS, 3),
};

class ParamMapTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetCOREInterfaceForTests();
        theHold.ResetForTests();
        ip = GetCOREInterface();
        block = CreateParameterBlock(LAYOUT, 4, 0);
        holder.Hold(block);
        block->SetValue(P_FLOAT, 0, 25.0f);
        map = CreateCPParamMap(UI, 4, block, ip, TestInstance(), IDD_MAP, "Parameters", 0);
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        DestroyCPParamMap(map);
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        WindowTest::TearDown();
    }
    HWND Item(int id) { return GetDlgItem(map->GetHWnd(), id); }
    float Float(TimeValue t = 0) {
        float v = 0;
        Interval valid = FOREVER;
        block->GetValue(P_FLOAT, t, v, valid);
        return v;
    }
    int Int(int i) {
        int v = 0;
        Interval valid = FOREVER;
        block->GetValue(i, 0, v, valid);
        return v;
    }

    /// Keeps the block alive as its object would.
    ReferenceHolder<IParamBlock> holder;
    IObjParam* ip = nullptr;
    IParamBlock* block = nullptr;
    IParamMap* map = nullptr;
    /// Outlives the map, whose procedures write here until the map is destroyed.
    std::vector<std::string> procLog;
};

TEST_F(ParamMapTest, ControlsShowTheBlockAndEditsWriteItAsOneUndoStep) {
    EXPECT_EQ(GetControlState(Item(IDC_MAP_FLOAT_SPIN)).value, 25.0f);
    EXPECT_EQ(GetWindowTextString(Item(IDC_MAP_FLOAT_EDIT)), "25.0");
    ASSERT_TRUE(SpinTo(Item(IDC_MAP_FLOAT_SPIN), 40.0f));
    EXPECT_EQ(Float(), 40.0f);
    ASSERT_TRUE(TypeText(Item(IDC_MAP_INT_EDIT), "7"));
    EXPECT_EQ(Int(P_INT), 7);
    ASSERT_TRUE(Click(Item(IDC_MAP_CHECK)));
    EXPECT_EQ(Int(P_CHECK), 1);
    ASSERT_TRUE(Click(Item(IDC_MAP_RADIO2)));
    EXPECT_EQ(Int(P_RADIO), 2);
    EXPECT_EQ(theHold.NumUndo(), 4) << "each edit is one step";
    EXPECT_EQ(theHold.UndoLabel(), PARAM_MAP_UNDO_LABEL);

    theHold.Undo();
    PumpMessages();
    EXPECT_EQ(Int(P_RADIO), 0);
    EXPECT_TRUE(GetControlState(Item(IDC_MAP_RADIO0)).checked) << "the map follows the undo";
    EXPECT_FALSE(GetControlState(Item(IDC_MAP_RADIO2)).checked);
}

TEST_F(ParamMapTest, InAnimateModeAnEditMakesAKeyAtTheMapsTime) {
    ip->SetTime(160);
    EXPECT_EQ(map->GetTime(), 160);
    ip->SetAnimateMode(TRUE);
    ASSERT_TRUE(SpinTo(Item(IDC_MAP_FLOAT_SPIN), 60.0f));
    ip->SetAnimateMode(FALSE);
    EXPECT_EQ(Float(160), 60.0f);
    EXPECT_EQ(Float(0), 25.0f) << "the key at 160 leaves time 0 alone";
    EXPECT_EQ(block->GetTrack(P_FLOAT)->Keys().size(), 2u);

    ip->SetTime(0);
    PumpMessages();
    EXPECT_EQ(GetControlState(Item(IDC_MAP_FLOAT_SPIN)).value, 25.0f) << "shown at the new time";
    ip->SetTime(80);
    PumpMessages();
    EXPECT_NEAR(GetControlState(Item(IDC_MAP_FLOAT_SPIN)).value, Float(80), 1e-5f);

    theHold.Undo();
    EXPECT_TRUE(block->GetTrack(P_FLOAT)->Keys().empty()) << "the drag was one step";
}

TEST_F(ParamMapTest, ACancelledDragPutsTheBlockBackAndLeavesNoStep) {
    ASSERT_TRUE(SpinAndCancel(Item(IDC_MAP_FLOAT_SPIN), 90.0f));
    EXPECT_EQ(Float(), 25.0f);
    EXPECT_EQ(theHold.NumUndo(), 0);
    EXPECT_FALSE(theHold.Holding());
    EXPECT_EQ(GetControlState(Item(IDC_MAP_FLOAT_SPIN)).value, 25.0f);
}

TEST_F(ParamMapTest, APageThatGoesMidDragKeepsTheDragAsOneStep) {
    ASSERT_TRUE(PressControl(Item(IDC_MAP_FLOAT_SPIN)));
    ASSERT_TRUE(DragSpinner(Item(IDC_MAP_FLOAT_SPIN), 70.0f));
    DestroyCPParamMap(map);
    map = nullptr;
    EXPECT_EQ(Float(), 70.0f) << "what the drag did stays, as a swatch's drag does";
    EXPECT_FALSE(theHold.Holding());
    ASSERT_EQ(theHold.NumUndo(), 1);
    EXPECT_EQ(theHold.UndoLabel(), PARAM_MAP_UNDO_LABEL);
    theHold.Undo();
    EXPECT_EQ(Float(), 25.0f) << "and undoes as one step";
}

TEST_F(ParamMapTest, ChangesFromElsewhereShowAtTheNextPaint) {
    block->SetValue(P_RADIO, 0, 1);
    block->SetValue(P_CHECK, 0, 1);
    EXPECT_TRUE(IsWindowInvalid(map->GetHWnd()));
    PumpMessages();
    EXPECT_TRUE(GetControlState(Item(IDC_MAP_RADIO1)).checked);
    EXPECT_TRUE(GetControlState(Item(IDC_MAP_CHECK)).checked);
    map->Invalidate();
    EXPECT_EQ(PumpMessages(), 1) << "one paint however often invalidated";
}

// Keeps the int parameter at least the float one, the way a panel couples High and Low, and
// records what the map told it.
class CouplingProc : public ParamMapUserDlgProc {
public:
    explicit CouplingProc(std::vector<std::string>& log) : log_(log) {}
    BOOL DlgProc(TimeValue t, IParamMap* map, HWND, UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_INITDIALOG) log_.push_back("init");
        if (msg == CC_SPINNER_CHANGE && LOWORD(wParam) == IDC_MAP_FLOAT_SPIN) {
            IParamBlock* pb = map->GetParamBlock();
            float f = 0;
            int i = 0;
            Interval valid = FOREVER;
            pb->GetValue(P_FLOAT, t, f, valid);
            pb->GetValue(P_INT, t, i, valid);
            if (i < f) pb->SetValue(P_INT, t, static_cast<int>(std::ceil(f)));
        }
        return FALSE;
    }
    void Update(TimeValue t) override { log_.push_back("update " + std::to_string(t)); }
    void DeleteThis() override {
        log_.push_back("deleted");
        delete this;
    }

private:
    std::vector<std::string>& log_;
};

TEST_F(ParamMapTest, AWriteInAnswerToAnEditJoinsItsUndoStep) {
    map->SetUserDlgProc(new CouplingProc(procLog));
    ASSERT_TRUE(TypeText(Item(IDC_MAP_FLOAT_EDIT), "8.5"));
    EXPECT_EQ(Float(), 8.5f);
    EXPECT_EQ(Int(P_INT), 9);
    ASSERT_TRUE(SpinTo(Item(IDC_MAP_FLOAT_SPIN), 10.0f));
    EXPECT_EQ(Int(P_INT), 10);
    EXPECT_EQ(theHold.NumUndo(), 2) << "typed and dragged, each with its coupled write";
    theHold.Undo();
    EXPECT_EQ(Float(), 8.5f);
    EXPECT_EQ(Int(P_INT), 9);
    theHold.Undo();
    EXPECT_EQ(Float(), 25.0f);
    EXPECT_EQ(Int(P_INT), 0);
    PumpMessages();
    EXPECT_EQ(GetControlState(Item(IDC_MAP_INT_SPIN)).value, 0.0f);
}

TEST_F(ParamMapTest, UserProceduresStartWithInitAndAreDeletedWhenReplacedOrDestroyed) {
    std::vector<std::string> first, second;
    auto* one = new CouplingProc(first);
    map->SetUserDlgProc(one);
    EXPECT_EQ(first, (std::vector<std::string>{"init", "update 0"}));
    map->SetUserDlgProc(one);
    EXPECT_EQ(first.size(), 2u) << "installing it again keeps it";
    map->SetUserDlgProc(new CouplingProc(second));
    EXPECT_EQ(first.back(), "deleted");
    EXPECT_EQ(map->GetUserDlgProc() != nullptr, true);
    block->SetValue(P_FLOAT, 0, 3.0f);
    PumpMessages();
    EXPECT_EQ(second.back(), "update 0") << "told after every showing";
    HWND page = map->GetHWnd();
    DestroyCPParamMap(map);
    map = nullptr;
    EXPECT_EQ(second.back(), "deleted");
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(ip->NumRollupPages(), 0);
    EXPECT_EQ(NumParamMaps(), 0);
}

TEST_F(ParamMapTest, ARepointedMapShowsTheNewBlockAndKeepsItAliveWhileShown) {
    ReferenceHolder<IParamBlock> other;
    IParamBlock* second = CreateParameterBlock(LAYOUT, 4, 0);
    other.Hold(second);
    second->SetValue(P_FLOAT, 0, 70.0f);
    second->SetValue(P_RADIO, 0, 2);
    MakerWatch watch(second);
    map->SetParamBlock(second);
    EXPECT_EQ(GetControlState(Item(IDC_MAP_FLOAT_SPIN)).value, 70.0f) << "at once";
    EXPECT_TRUE(GetControlState(Item(IDC_MAP_RADIO2)).checked);

    other.DeleteAllRefsFromMe();
    ASSERT_NE(watch.Get(), nullptr) << "the map still refers to it";
    ASSERT_TRUE(SpinTo(Item(IDC_MAP_FLOAT_SPIN), 75.0f));
    // The undo step of the drag keeps the block too, as long as it can be undone.
    theHold.ResetForTests();
    ASSERT_NE(watch.Get(), nullptr);
    map->SetParamBlock(block);
    EXPECT_EQ(watch.Get(), nullptr) << "let go once nobody shows it";
    EXPECT_EQ(GetControlState(Item(IDC_MAP_FLOAT_SPIN)).value, 25.0f);
}

TEST_F(ParamMapTest, AMapWhosePageWentStaysHarmless) {
    HWND page = map->GetHWnd();
    ResetCOREInterfaceForTests();
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(map->GetHWnd(), nullptr);
    map->Invalidate();
    map->SetParamBlock(block);
    block->SetValue(P_FLOAT, 0, 1.0f);
    PumpMessages();
    ip = GetCOREInterface();
}

TEST_F(ParamMapTest, AMapWithoutItsDialogIsNotMade) {
    EXPECT_EQ(CreateCPParamMap(UI, 4, block, ip, TestInstance(), 4242, "Missing", 0), nullptr);
    EXPECT_EQ(NumParamMaps(), 1) << "only the fixture's";
    EXPECT_EQ(ip->NumRollupPages(), 1);
}

TEST_F(ParamMapTest, AMaterialEditorsMapWorksAtTheEditorsTimeAndRedrawsItsSample) {
    TestMtlParams editor;
    editor.time = 160;
    IParamMap* mmap = CreateMParamMap(UI, 4, block, &editor, TestInstance(), IDD_MAP, "Output", 0);
    ASSERT_NE(mmap, nullptr);
    ASSERT_EQ(editor.panel.NumRollupPages(), 1);
    EXPECT_EQ(ip->NumRollupPages(), 1) << "not in the command panel";
    HWND page = mmap->GetHWnd();
    EXPECT_EQ(mmap->GetTime(), 160);

    ip->SetAnimateMode(TRUE);
    ASSERT_TRUE(SpinTo(GetDlgItem(page, IDC_MAP_FLOAT_SPIN), 60.0f));
    ip->SetAnimateMode(FALSE);
    EXPECT_EQ(Float(160), 60.0f) << "keyed at the editor's time";
    EXPECT_EQ(Float(0), 25.0f);
    EXPECT_GT(editor.samples, 0) << "the sample follows the drag";
    int before = editor.samples;
    ASSERT_TRUE(Click(GetDlgItem(page, IDC_MAP_CHECK)));
    EXPECT_EQ(editor.samples, before + 1);
    before = editor.samples;
    ASSERT_TRUE(SpinAndCancel(GetDlgItem(page, IDC_MAP_FLOAT_SPIN), 90.0f));
    EXPECT_GT(editor.samples, before) << "and the cancel that put the value back";
    EXPECT_EQ(Float(160), 60.0f);
    EXPECT_EQ(theHold.NumUndo(), 2);

    ip->SetTime(320);
    editor.time = 0;
    mmap->Invalidate();
    PumpMessages();
    EXPECT_EQ(GetControlState(GetDlgItem(page, IDC_MAP_FLOAT_SPIN)).value, 25.0f)
        << "the editor's time, not the scene's";

    DestroyMParamMap(mmap);
    EXPECT_EQ(editor.panel.NumRollupPages(), 0);
    EXPECT_EQ(NumParamMaps(), 1);
}

} // namespace
