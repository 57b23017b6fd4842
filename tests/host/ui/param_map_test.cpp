#include "host/ui/param_map.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/interval.h"
#include "host/scene/interface.h"
#include "host/ui/control_state.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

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
        holder.MakeRefByID(FOREVER, 0, block);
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

    // Keeps the block alive as its object would.
    struct Holder : ReferenceMaker {
        IParamBlock* pb = nullptr;
        ~Holder() override { DeleteAllRefsFromMe(); }
        int NumRefs() override { return 1; }
        RefTargetHandle GetReference(int) override { return pb; }
        void SetReference(int, RefTargetHandle t) override { pb = dynamic_cast<IParamBlock*>(t); }
    } holder;
    IObjParam* ip = nullptr;
    IParamBlock* block = nullptr;
    IParamMap* map = nullptr;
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

} // namespace
