#include "host/ui/dialog.h"

#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

namespace {

struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;

INT_PTR RecordingProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    seen.push_back({msg, wParam, lParam});
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        seen.clear();
    }
};

TEST_F(DialogTest, AChildDialogHasItsControlsInTemplateOrderBeforeItsInit) {
    HWND dlg = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, RecordingProc, 77);
    ASSERT_NE(dlg, nullptr);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].msg, WM_INITDIALOG);
    EXPECT_EQ(seen[0].lParam, 77);
    std::vector<ControlState> controls = GetDialogControlStates(dlg);
    ASSERT_EQ(controls.size(), 19u);
    std::vector<ControlKind> kinds;
    for (const ControlState& c : controls) kinds.push_back(c.kind);
    using K = ControlKind;
    EXPECT_EQ(kinds, (std::vector<ControlKind>{K::Static, K::Static, K::Static, K::Button, K::Check,
                                               K::Radio, K::Radio, K::Radio, K::Radio, K::Radio,
                                               K::Group, K::Combo, K::ScrollBar, K::Bitmap, K::Edit,
                                               K::Edit, K::Spinner, K::CustButton, K::Swatch}));
    EXPECT_EQ(controls[2].rect, (DialogRect{66, 2, 20, 10}));
    EXPECT_TRUE(controls[2].sunken);
    EXPECT_EQ(controls[1].align, TextAlign::Right);
    EXPECT_EQ(controls[13].bitmapId, IDB_SMALL);
    ASSERT_NE(GetControlBitmap(GetDlgItem(dlg, IDC_BITMAP)), nullptr);
}

TEST_F(DialogTest, ATemplateNamingAnUnknownClassMakesNoDialog) {
    EXPECT_EQ(CreateDialogParam(TestInstance(), IDD_UNKNOWN_CLASS, nullptr, RecordingProc, 0),
              nullptr);
    EXPECT_EQ(CreateDialogParam(TestInstance(), 4242, nullptr, RecordingProc, 0), nullptr);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(NumWindows(), 0) << "nothing half-made is left";
}

TEST_F(DialogTest, AModalDialogReturnsWhatItsDriverAnswered) {
    HWND owner = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, RecordingProc, 0);
    bool ownerWasDisabled = false;
    SetModalDialogDriver([&](HWND dlg) {
        ownerWasDisabled = !IsWindowEnabled(owner);
        EXPECT_EQ(GetParent(dlg), owner);
        EXPECT_EQ(GetOpenModalDialogs(), std::vector<HWND>{dlg});
        EXPECT_TRUE(TypeText(GetDlgItem(dlg, IDC_NUMBER_EDIT), "7"));
        EXPECT_TRUE(Click(GetDlgItem(dlg, IDOK)));
        return TRUE;
    });
    EXPECT_EQ(DialogBoxParam(TestInstance(), IDD_NUMBER, owner, NumberDialogProc, 12), 7);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(GetOpenModalDialogs().empty());
    EXPECT_EQ(GetChildWindows(owner).size(), 19u) << "the pop-up was never a child";
}

TEST_F(DialogTest, ClosingADialogIsItsCancel) {
    HWND dlg = CreateDialogParam(TestInstance(), IDD_NUMBER, nullptr, RecordingProc, 0);
    seen.clear();
    SendMessage(dlg, WM_CLOSE, 0, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].msg, WM_COMMAND);
    EXPECT_EQ(seen[1].wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(seen[1].lParam, reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
}

TEST_F(DialogTest, AModalDialogNobodyAnswersIsCancelled) {
    EXPECT_EQ(DialogBoxParam(TestInstance(), IDD_NUMBER, nullptr, NumberDialogProc, 12), -1);
    EXPECT_EQ(DialogBoxParam(TestInstance(), 4242, nullptr, NumberDialogProc, 12), -1);
    EXPECT_EQ(NumWindows(), 0);
}

} // namespace
