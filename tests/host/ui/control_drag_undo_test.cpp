#include "host/ui/control_drag_undo.h"

#include "host/core/hold.h"
#include "host/shading/std_mtl.h"
#include "host/ui/custom_controls.h"
#include "host/ui/input_messages.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A page whose one swatch edits the diffuse colour of one of two materials: the one `current`
// names, as a panel's swatch stands for the slot its row shows.
struct SwatchPage {
    std::unique_ptr<ControlDragUndo> undo = std::make_unique<ControlDragUndo>("Param Change");
    StdMat* mats[2] = {};
    int current = 0;
    int edits = 0;
};
SwatchPage* page = nullptr;

INT_PTR SwatchProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* swatch = reinterpret_cast<IColorSwatch*>(lParam);
    switch (msg) {
    case CC_COLOR_BUTTONDOWN:
        page->undo->ButtonDown(LOWORD(wParam), page->current);
        return TRUE;
    case CC_COLOR_CHANGE:
        if (std::optional<int> edited = page->undo->Target(LOWORD(wParam), page->current)) {
            page->mats[*edited]->SetDiffuse(Color(swatch->GetColor()), 0);
            ++page->edits;
        }
        return TRUE;
    case CC_COLOR_BUTTONUP:
        page->undo->ButtonUp(HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

class ControlDragUndoTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        theHold.ResetForTests();
        page = &state;
        for (StdMat*& m : state.mats) m = NewDefaultStdMat();
        dlg = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, SwatchProc, 0);
        ASSERT_NE(dlg, nullptr);
        swatch = GetDlgItem(dlg, IDC_SWATCH);
    }
    void TearDown() override {
        DestroyWindow(dlg);
        state.undo.reset();
        theHold.ResetForTests();
        for (StdMat* m : state.mats) m->DeleteMe();
        page = nullptr;
        WindowTest::TearDown();
    }
    Color Diffuse(int i) {
        Interval valid = FOREVER;
        state.mats[i]->Update(0, valid);
        return state.mats[i]->GetDiffuse(0, FALSE);
    }
    void Post(UINT msg, WPARAM wParam = 0) {
        PostMessage(swatch, msg, wParam, 0);
        PumpMessages();
    }

    SwatchPage state;
    HWND dlg = nullptr;
    HWND swatch = nullptr;
    const Color before{0.588f, 0.588f, 0.588f};
};

TEST_F(ControlDragUndoTest, AKeptDragIsOneUndoStepAndACancelledOneLeavesNone) {
    ASSERT_TRUE(DragColor(swatch, RGB(255, 0, 0), true));
    EXPECT_EQ(Diffuse(0), Color(1, 0, 0));
    EXPECT_EQ(theHold.NumUndo(), 1) << "every step of the drag joins one undo step";
    EXPECT_EQ(theHold.UndoLabel(), "Param Change");
    EXPECT_FALSE(state.undo->Dragging());

    ASSERT_TRUE(DragColor(swatch, RGB(0, 0, 255), false));
    EXPECT_EQ(Diffuse(0), Color(1, 0, 0)) << "a cancel rolls the drag's changes back";
    EXPECT_EQ(theHold.NumUndo(), 1);
    EXPECT_FALSE(theHold.Holding());

    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(Diffuse(0), before);
}

TEST_F(ControlDragUndoTest, TheDragEditsWhatTheSwatchStoodForAtButtonDown) {
    Post(CSW_USER_PRESS);
    state.current = 1; // the panel pages while the picker is open
    Post(CSW_USER_DRAG, RGB(0, 255, 0));
    Post(CSW_USER_RELEASE, TRUE);
    EXPECT_EQ(Diffuse(0), Color(0, 1, 0));
    EXPECT_EQ(Diffuse(1), before) << "paging mid-drag must not retarget the drag";

    // Outside a drag a change edits what the swatch stands for now.
    IColorSwatch* sw = GetIColorSwatch(swatch);
    sw->SetColor(RGB(0, 0, 255), TRUE);
    ReleaseIColorSwatch(sw);
    EXPECT_EQ(Diffuse(1), Color(0, 0, 1));
}

TEST_F(ControlDragUndoTest, ClosingMidDragKeepsWhatWasDoneAndTheRestEditsNothing) {
    Post(CSW_USER_PRESS);
    Post(CSW_USER_DRAG, RGB(255, 0, 0));
    state.undo->Close(); // the panel switches to another object
    EXPECT_FALSE(theHold.Holding()) << "the drag's group must not stay open";
    EXPECT_EQ(theHold.NumUndo(), 1);
    int edits = state.edits;
    Post(CSW_USER_DRAG, RGB(0, 255, 0));
    Post(CSW_USER_RELEASE, TRUE);
    EXPECT_EQ(state.edits, edits) << "the rest of a closed drag edits nothing";
    EXPECT_EQ(Diffuse(0), Color(1, 0, 0));
    EXPECT_EQ(theHold.NumUndo(), 1) << "its button-up closes nothing";
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(Diffuse(0), before);

    // The next drag is an ordinary one again.
    ASSERT_TRUE(DragColor(swatch, RGB(0, 0, 255), true));
    EXPECT_EQ(Diffuse(0), Color(0, 0, 1));
}

TEST_F(ControlDragUndoTest, AButtonUpWithoutItsButtonDownClosesNothing) {
    theHold.Begin(); // somebody else's group
    state.undo->ButtonUp(TRUE);
    state.undo->ButtonUp(FALSE);
    EXPECT_TRUE(theHold.Holding()) << "a stray button-up must not close another's group";
    theHold.Accept("Other");
}

TEST_F(ControlDragUndoTest, GoingMidDragClosesTheGroup) {
    Post(CSW_USER_PRESS);
    Post(CSW_USER_DRAG, RGB(255, 0, 0));
    state.undo.reset();
    EXPECT_FALSE(theHold.Holding());
    EXPECT_EQ(theHold.NumUndo(), 1);
}

} // namespace
