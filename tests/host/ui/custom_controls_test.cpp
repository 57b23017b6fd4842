#include "host/ui/custom_controls.h"

#include "host/core/assert1.h"

#include "host/ui/control_state.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the dialog heard, with what the control showed at that moment.
struct Heard {
    UINT msg;
    WORD id, high;
    std::string seen; // the edit's text, the spinner's value or the swatch's colour
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "0x" << std::hex << h.msg << std::dec << " id " << h.id << " high " << h.high
              << " '" << h.seen << "'";
}

std::vector<Heard> heard;
LPARAM lastLParam = 0;

std::string Seen(HWND hDlg, UINT msg, WORD id, LPARAM lParam) {
    switch (msg) {
    case CC_SPINNER_CHANGE:
    case CC_SPINNER_BUTTONDOWN:
    case CC_SPINNER_BUTTONUP:
        return std::to_string(reinterpret_cast<ISpinnerControl*>(lParam)->GetFVal());
    case CC_COLOR_CHANGE:
    case CC_COLOR_BUTTONDOWN:
    case CC_COLOR_BUTTONUP:
        return std::to_string(reinterpret_cast<IColorSwatch*>(lParam)->GetColor());
    default:
        return GetWindowTextString(GetDlgItem(hDlg, id));
    }
}

INT_PTR ListeningProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool custom = msg == CC_SPINNER_CHANGE || msg == CC_SPINNER_BUTTONDOWN ||
                  msg == CC_SPINNER_BUTTONUP || msg == CC_COLOR_CHANGE ||
                  msg == CC_COLOR_BUTTONDOWN || msg == CC_COLOR_BUTTONUP;
    if (msg == WM_COMMAND || custom) {
        heard.push_back(
            {msg, LOWORD(wParam), HIWORD(wParam), Seen(hDlg, msg, LOWORD(wParam), lParam)});
        lastLParam = lParam;
    } else if (msg == WM_CUSTEDIT_ENTER) {
        heard.push_back({msg, static_cast<WORD>(wParam), 0,
                         GetWindowTextString(reinterpret_cast<HWND>(lParam))});
    }
    return FALSE;
}

class CustomControlsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        heard.clear();
        lastLParam = 0;
        dlg = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, ListeningProc, 0);
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(NumUnreleasedControlInterfaces(), 0) << "every Get was released";
        WindowTest::TearDown();
    }
    HWND Item(int id) { return GetDlgItem(dlg, id); }
    HWND dlg = nullptr;
};

std::string F(float v) {
    return std::to_string(v);
}

TEST_F(CustomControlsTest, TypingTellsEachChangeAndEnterTextFromCodeTellsNothing) {
    ICustEdit* edit = GetICustEdit(Item(IDC_EDIT));
    ASSERT_NE(edit, nullptr);
    edit->SetText("old");
    edit->SetLeading(1);
    EXPECT_TRUE(heard.empty()) << "text set from code";
    ASSERT_TRUE(TypeText(Item(IDC_EDIT), "Moss"));
    EXPECT_EQ(heard, (std::vector<Heard>{{WM_COMMAND, IDC_EDIT, EN_CHANGE, "M"},
                                         {WM_COMMAND, IDC_EDIT, EN_CHANGE, "Mo"},
                                         {WM_COMMAND, IDC_EDIT, EN_CHANGE, "Mos"},
                                         {WM_COMMAND, IDC_EDIT, EN_CHANGE, "Moss"},
                                         {WM_CUSTEDIT_ENTER, IDC_EDIT, 0, "Moss"}}));
    EXPECT_EQ(edit->GetText(), "Moss");
    EXPECT_EQ(edit->GetTextLength(), 4);
    char cut[3];
    edit->GetText(cut, sizeof cut);
    EXPECT_STREQ(cut, "Mo");
    EXPECT_EQ(GetControlState(Item(IDC_EDIT)).leading, 1);
    edit->SetText(2.5f);
    EXPECT_EQ(edit->GetText(), "2.5");
    BOOL valid = FALSE;
    EXPECT_EQ(edit->GetFloat(&valid), 2.5f);
    EXPECT_TRUE(valid);
    edit->GetInt(&valid);
    EXPECT_FALSE(valid) << "2.5 is no whole number";
    ReleaseICustEdit(edit);
    EXPECT_FALSE(TypeText(Item(IDC_EDIT), "a\nb"));
}

TEST_F(CustomControlsTest, ADragTellsButtonDownEachStepAndButtonUp) {
    ISpinnerControl* spin = SetupFloatSpinner(dlg, IDC_SPIN, IDC_SPIN_EDIT, 0.0f, 100.0f, 20.0f);
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(SpinTo(Item(IDC_SPIN), 60.0f));
    EXPECT_EQ(heard, (std::vector<Heard>{{CC_SPINNER_BUTTONDOWN, IDC_SPIN, 0, F(20)},
                                         {CC_SPINNER_CHANGE, IDC_SPIN, TRUE, F(30)},
                                         {CC_SPINNER_CHANGE, IDC_SPIN, TRUE, F(40)},
                                         {CC_SPINNER_CHANGE, IDC_SPIN, TRUE, F(50)},
                                         {CC_SPINNER_CHANGE, IDC_SPIN, TRUE, F(60)},
                                         {CC_SPINNER_BUTTONUP, IDC_SPIN, TRUE, F(60)}}));
    EXPECT_EQ(lastLParam, reinterpret_cast<LPARAM>(spin)) << "lParam is the spinner";
    EXPECT_EQ(GetWindowTextString(Item(IDC_SPIN_EDIT)), "60.0");

    heard.clear();
    ASSERT_TRUE(SpinTo(Item(IDC_SPIN), 500.0f));
    EXPECT_EQ(spin->GetFVal(), 100.0f) << "held at the limit";
    EXPECT_EQ(heard.back(), (Heard{CC_SPINNER_BUTTONUP, IDC_SPIN, TRUE, F(100)}));

    heard.clear();
    ASSERT_TRUE(SpinAndCancel(Item(IDC_SPIN), 10.0f));
    EXPECT_EQ(spin->GetFVal(), 100.0f) << "a cancelled drag puts the value back";
    EXPECT_EQ(heard.back(), (Heard{CC_SPINNER_BUTTONUP, IDC_SPIN, FALSE, F(100)}));
    EXPECT_EQ(GetWindowTextString(Item(IDC_SPIN_EDIT)), "100.0");
    ReleaseISpinner(spin);
}

TEST_F(CustomControlsTest, AValueTypedIntoTheSpinnersEditIsOneChange) {
    ISpinnerControl* spin = SetupIntSpinner(dlg, IDC_SPIN, IDC_SPIN_EDIT, 2, 999, 5);
    struct TypeCase {
        const char* text;
        float value;
        const char* shown;
        bool changed;
    };
    const TypeCase cases[] = {
        {"12", 12, "12", true},     {"7.6", 8, "8", true},      {"1", 2, "2", true},
        {"5000", 999, "999", true}, {"abc", 999, "999", false}, {" 40 ", 40, "40", true},
    };
    for (const TypeCase& c : cases) {
        heard.clear();
        ASSERT_TRUE(TypeText(Item(IDC_SPIN), c.text));
        EXPECT_EQ(spin->GetFVal(), c.value) << c.text;
        EXPECT_EQ(GetWindowTextString(Item(IDC_SPIN_EDIT)), c.shown) << c.text;
        std::vector<Heard> changes;
        for (const Heard& h : heard)
            if (h.msg == CC_SPINNER_CHANGE) changes.push_back(h);
        if (c.changed) {
            ASSERT_EQ(changes.size(), 1u) << c.text;
            EXPECT_EQ(changes[0], (Heard{CC_SPINNER_CHANGE, IDC_SPIN, FALSE, F(c.value)}));
        } else {
            EXPECT_TRUE(changes.empty()) << c.text;
        }
    }
    EXPECT_EQ(spin->GetIVal(), 40);
    ReleaseISpinner(spin);
}

TEST_F(CustomControlsTest, ASpinnerGreysWithItsEditAndCannotBeDraggedThen) {
    ISpinnerControl* spin = SetupFloatSpinner(dlg, IDC_SPIN, IDC_SPIN_EDIT, 0.0f, 1.0f, 0.5f);
    spin->Disable();
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SPIN_EDIT)));
    EXPECT_EQ(SpinTo(Item(IDC_SPIN), 1.0f).why, "control 116 is disabled");
    EXPECT_EQ(TypeText(Item(IDC_SPIN_EDIT), "1").why, "control 115 is disabled");
    EXPECT_EQ(spin->GetFVal(), 0.5f);
    spin->Enable();
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_SPIN_EDIT)));
    ControlState s = GetControlState(Item(IDC_SPIN));
    EXPECT_EQ(s.value, 0.5f);
    EXPECT_EQ(s.minValue, 0.0f);
    EXPECT_EQ(s.maxValue, 1.0f);
    EXPECT_EQ(s.editId, IDC_SPIN_EDIT);
    EXPECT_FALSE(s.integer);
    ReleaseISpinner(spin);
}

TEST_F(CustomControlsTest, ColourDragsAreHeardAndACancelPutsTheColourBack) {
    IColorSwatch* swatch = GetIColorSwatch(Item(IDC_SWATCH), RGB(0, 0, 0), "Color 1");
    ASSERT_NE(swatch, nullptr);
    EXPECT_TRUE(heard.empty()) << "setting the colour from code";
    ASSERT_TRUE(DragColor(Item(IDC_SWATCH), RGB(200, 100, 50), true));
    std::string mid = std::to_string(RGB(100, 50, 25));
    std::string end = std::to_string(RGB(200, 100, 50));
    EXPECT_EQ(heard, (std::vector<Heard>{{CC_COLOR_BUTTONDOWN, IDC_SWATCH, 0, "0"},
                                         {CC_COLOR_CHANGE, IDC_SWATCH, 0, mid},
                                         {CC_COLOR_CHANGE, IDC_SWATCH, 0, end},
                                         {CC_COLOR_CHANGE, IDC_SWATCH, 1, end},
                                         {CC_COLOR_BUTTONUP, IDC_SWATCH, 1, end}}));
    EXPECT_EQ(lastLParam, reinterpret_cast<LPARAM>(swatch)) << "lParam is the swatch";

    heard.clear();
    ASSERT_TRUE(DragColor(Item(IDC_SWATCH), RGB(0, 255, 0), false));
    EXPECT_EQ(swatch->GetColor(), RGB(200, 100, 50));
    EXPECT_EQ(heard.back(), (Heard{CC_COLOR_BUTTONUP, IDC_SWATCH, 0, end}));
    EXPECT_EQ(heard.size(), 4u) << "down, two steps, up; no final change";
    ControlState s = GetControlState(Item(IDC_SWATCH));
    EXPECT_EQ(s.color, RGB(200, 100, 50));
    EXPECT_EQ(s.pickerTitle, "Color 1");
    ReleaseIColorSwatch(swatch);
}

std::vector<bool> checkedWhenHeard;

INT_PTR ProbeProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_CUSTBUTTON)
        checkedWhenHeard.push_back(GetControlState(GetDlgItem(hDlg, IDC_CUSTBUTTON)).checked);
    return FALSE;
}

TEST_F(CustomControlsTest, ACheckButtonShowsItsNewStateBeforeItsClickIsHeard) {
    ICustButton* button = GetICustButton(Item(IDC_CUSTBUTTON));
    button->SetType(CBT_CHECK);
    button->SetHighlightColor(GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID));
    checkedWhenHeard.clear();
    HWND probing = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, ProbeProc, 0);
    ICustButton* check = GetICustButton(GetDlgItem(probing, IDC_CUSTBUTTON));
    check->SetType(CBT_CHECK);
    ASSERT_TRUE(Click(GetDlgItem(probing, IDC_CUSTBUTTON)));
    ASSERT_TRUE(Click(GetDlgItem(probing, IDC_CUSTBUTTON)));
    EXPECT_EQ(checkedWhenHeard, (std::vector<bool>{true, false}));
    ReleaseICustButton(check);

    button->SetType(CBT_PUSH);
    ASSERT_TRUE(Click(Item(IDC_CUSTBUTTON)));
    EXPECT_FALSE(button->IsChecked()) << "a push button pops out";
    EXPECT_EQ(heard.back(), (Heard{WM_COMMAND, IDC_CUSTBUTTON, BN_CLICKED, "Pick"}));
    button->SetCheck(TRUE);
    ControlState s = GetControlState(Item(IDC_CUSTBUTTON));
    EXPECT_TRUE(s.checked);
    EXPECT_EQ(s.highlight, GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID));
    button->Disable();
    EXPECT_FALSE(Click(Item(IDC_CUSTBUTTON)));
    ReleaseICustButton(button);
}

TEST_F(CustomControlsTest, AnInterfaceOutlivesItsWindowUntilReleased) {
    ISpinnerControl* spin = GetISpinner(Item(IDC_SPIN));
    ICustButton* button = GetICustButton(Item(IDC_CUSTBUTTON));
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 2);
    spin->SetValue(3.0f, FALSE);
    DestroyWindow(dlg);
    EXPECT_EQ(spin->GetHwnd(), nullptr);
    spin->SetValue(9.0f, TRUE);
    EXPECT_FALSE(spin->IsEnabled());
    button->SetCheck(TRUE);
    EXPECT_EQ(button->GetDADMgr(), nullptr);
    ReleaseISpinner(spin);
    ReleaseICustButton(button);
    EXPECT_TRUE(heard.empty());
}

int assertions = 0;

TEST_F(CustomControlsTest, AReleaseWithoutAGetIsReportedAndIgnored) {
    assertions = 0;
    AssertHandler previous = SetAssertHandler([](int, const char*) { ++assertions; });
    ICustEdit* edit = GetICustEdit(Item(IDC_EDIT));
    ReleaseICustEdit(edit);
    ReleaseICustEdit(edit);
    SetAssertHandler(previous);
    EXPECT_EQ(assertions, 1);
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 0);
    ICustEdit* again = GetICustEdit(Item(IDC_EDIT));
    again->SetText("still there");
    EXPECT_EQ(GetWindowTextString(Item(IDC_EDIT)), "still there") << "the window kept its use";
    ReleaseICustEdit(again);
}

TEST_F(CustomControlsTest, OnlyControlsOfTheirClassGiveInterfaces) {
    EXPECT_EQ(GetISpinner(Item(IDC_EDIT)), nullptr);
    EXPECT_EQ(GetICustEdit(Item(IDC_SPIN)), nullptr);
    EXPECT_EQ(GetICustButton(Item(IDC_PUSH)), nullptr);
    EXPECT_EQ(GetIColorSwatch(nullptr), nullptr);
    EXPECT_EQ(SetupIntSpinner(dlg, IDC_EDIT, IDC_SPIN, 0, 1, 0), nullptr);
}

// Hands a named thing from one button to another, and records the drop.
class NamesDADMgr : public DADMgr {
public:
    SClass_ID GetDragType(HWND hwnd, POINT) override { return hwnd == source ? 0xC00 : 0; }
    BOOL OkToDrop(ReferenceTarget*, HWND, HWND hto, POINT, SClass_ID, BOOL) override {
        return hto == target ? TRUE : FALSE;
    }
    ReferenceTarget* GetInstance(HWND, POINT, SClass_ID) override { return nullptr; }
    void Drop(ReferenceTarget*, HWND hwnd, POINT, SClass_ID type) override {
        drops.push_back({hwnd, type});
    }
    HWND source = nullptr, target = nullptr;
    std::vector<std::pair<HWND, SClass_ID>> drops;
};

TEST_F(CustomControlsTest, DragAndDropGoesThroughTheButtonsManagers) {
    HWND other = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, ListeningProc, 0);
    HWND from = Item(IDC_CUSTBUTTON), to = GetDlgItem(other, IDC_CUSTBUTTON);
    NamesDADMgr mgr;
    mgr.source = from;
    mgr.target = to;
    for (HWND b : {from, to}) {
        ICustButton* button = GetICustButton(b);
        button->SetDADMgr(&mgr);
        ReleaseICustButton(button);
    }
    ASSERT_TRUE(DragAndDrop(from, to));
    EXPECT_EQ(mgr.drops, (std::vector<std::pair<HWND, SClass_ID>>{{to, 0xC00}}));
    EXPECT_FALSE(DragAndDrop(to, from)) << "nothing to drag from the target";
    mgr.target = nullptr;
    EXPECT_FALSE(DragAndDrop(from, to)) << "refused by the target";
    EXPECT_EQ(mgr.drops.size(), 1u);
}

} // namespace
