#include "host/ui/standard_controls.h"

#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the dialog heard, with the check marks of the radio buttons at that moment.
struct Heard {
    UINT msg;
    WORD low, high;
    LPARAM lParam;
    std::vector<bool> radiosAtTheTime;
};
std::vector<Heard> heard;

const int RADIOS[] = {IDC_RADIO_A1, IDC_RADIO_A2, IDC_RADIO_A3, IDC_RADIO_B1, IDC_RADIO_B2};

INT_PTR ListeningProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == WM_VSCROLL) {
        std::vector<bool> radios;
        for (int id : RADIOS) radios.push_back(IsDlgButtonChecked(hDlg, id) == BST_CHECKED);
        heard.push_back({msg, LOWORD(wParam), HIWORD(wParam), lParam, radios});
    }
    return FALSE;
}

class StandardControlsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        heard.clear();
        dlg = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, ListeningProc, 0);
        ASSERT_NE(dlg, nullptr);
    }
    HWND Item(int id) { return GetDlgItem(dlg, id); }
    std::vector<bool> Radios() {
        std::vector<bool> radios;
        for (int id : RADIOS) radios.push_back(GetControlState(Item(id)).checked);
        return radios;
    }
    HWND dlg = nullptr;
};

struct RadioCase {
    std::vector<int> clicks;
    std::vector<bool> expected;
};

TEST_F(StandardControlsTest, RadioButtonsClearTheOthersOfTheirGroupOnly) {
    const RadioCase cases[] = {
        {{IDC_RADIO_A2}, {false, true, false, false, false}},
        {{IDC_RADIO_A1, IDC_RADIO_A3}, {false, false, true, false, false}},
        {{IDC_RADIO_A3, IDC_RADIO_B2}, {false, false, true, false, true}},
        {{IDC_RADIO_B1, IDC_RADIO_A1, IDC_RADIO_B2}, {true, false, false, false, true}},
        {{IDC_RADIO_A2, IDC_RADIO_A2}, {false, true, false, false, false}},
    };
    for (const RadioCase& c : cases) {
        CheckRadioButton(dlg, IDC_RADIO_A1, IDC_RADIO_B2, 0);
        for (int id : c.clicks) ASSERT_TRUE(Click(Item(id)));
        EXPECT_EQ(Radios(), c.expected)
            << "after " << c.clicks.size() << " clicks, the last " << c.clicks.back();
    }
    EXPECT_EQ(GetRadioGroup(Item(IDC_RADIO_A2)),
              (std::vector<HWND>{Item(IDC_RADIO_A1), Item(IDC_RADIO_A2), Item(IDC_RADIO_A3)}));
    EXPECT_TRUE(GetRadioGroup(Item(IDC_PUSH)).empty());
}

TEST_F(StandardControlsTest, TheStateChangesBeforeTheDialogHearsOfTheClick) {
    ASSERT_TRUE(Click(Item(IDC_RADIO_A1)));
    ASSERT_TRUE(Click(Item(IDC_RADIO_A3)));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].low, IDC_RADIO_A3);
    EXPECT_EQ(heard[1].high, BN_CLICKED);
    EXPECT_EQ(heard[1].lParam, reinterpret_cast<LPARAM>(Item(IDC_RADIO_A3)));
    EXPECT_EQ(heard[1].radiosAtTheTime, (std::vector<bool>{false, false, true, false, false}));

    heard.clear();
    ASSERT_TRUE(Click(Item(IDC_CHECK)));
    EXPECT_TRUE(GetCheckBox(dlg, IDC_CHECK));
    ASSERT_TRUE(Click(Item(IDC_CHECK)));
    EXPECT_FALSE(GetCheckBox(dlg, IDC_CHECK));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(StandardControlsTest, SettingACheckFromCodeTellsNobody) {
    SetCheckBox(dlg, IDC_CHECK, TRUE);
    CheckDlgButton(dlg, IDC_RADIO_B2, BST_CHECKED);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(GetControlState(Item(IDC_CHECK)).checked);
    EXPECT_TRUE(GetControlState(Item(IDC_RADIO_B2)).checked);
}

TEST_F(StandardControlsTest, AUserCannotActOnWhatAPersonCouldNot) {
    ShowWindow(Item(IDC_PUSH), SW_HIDE);
    EXPECT_EQ(Click(Item(IDC_PUSH)).why, "control 103 is hidden");
    EnableWindow(Item(IDC_CHECK), FALSE);
    EXPECT_EQ(Click(Item(IDC_CHECK)).why, "control 104 is disabled");
    EXPECT_FALSE(GetCheckBox(dlg, IDC_CHECK));
    EXPECT_EQ(Click(Item(IDC_GROUP)).why, "control 110 is a group, not a button");
    EXPECT_EQ(Click(Item(IDC_LEFT)).why, "control 100 is a static, not a button");
    EXPECT_EQ(ChooseLine(Item(IDC_PUSH), 0).why, "control 103 is hidden");
    EXPECT_EQ(Scroll(Item(IDC_COMBO), SB_LINEDOWN).why, "control 111 is a combo, not a scroll bar");
    EXPECT_EQ(Click(nullptr).why, "no such control");
    EXPECT_TRUE(heard.empty());
}

TEST_F(StandardControlsTest, ComboBoxesListLinesAndAUserChoiceIsHeard) {
    HWND combo = Item(IDC_COMBO);
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Ball")), 0);
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Crate")), 1);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "nothing selected yet";
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 0, 0), 0);
    ControlState s = GetControlState(combo);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"Ball", "Crate"}));
    EXPECT_EQ(s.selected, 0);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "a bad index clears";
    EXPECT_TRUE(heard.empty()) << "code changes tell nobody";

    ASSERT_TRUE(ChooseLine(combo, 1));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].low, IDC_COMBO);
    EXPECT_EQ(heard[0].high, CBN_SELCHANGE);
    EXPECT_EQ(ChooseLine(combo, 2).why, "control 111 has 2 lines, no line 2");

    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(GetControlState(combo).lines.empty());
    EXPECT_EQ(GetControlState(combo).selected, -1);
}

struct ScrollCase {
    WORD code;
    int pos;
    std::vector<std::pair<WORD, int>> expected; // code, position word
};

TEST_F(StandardControlsTest, ScrollBarsTellTheDialogAndLeaveTheThumbToIt) {
    HWND bar = Item(IDC_SCROLL);
    SetScrollRange(bar, SB_CTL, 0, 7, FALSE);
    SetScrollPos(bar, SB_CTL, 3, TRUE);
    const ScrollCase cases[] = {
        {SB_LINEDOWN, 0, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {SB_PAGEUP, 0, {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}},
        {SB_THUMBPOSITION, 5, {{SB_THUMBTRACK, 5}, {SB_THUMBPOSITION, 5}, {SB_ENDSCROLL, 0}}},
        {SB_THUMBTRACK, 40, {{SB_THUMBTRACK, 7}, {SB_THUMBPOSITION, 7}, {SB_ENDSCROLL, 0}}},
    };
    for (const ScrollCase& c : cases) {
        heard.clear();
        ASSERT_TRUE(Scroll(bar, c.code, c.pos));
        std::vector<std::pair<WORD, int>> got;
        for (const Heard& h : heard) {
            EXPECT_EQ(h.msg, WM_VSCROLL);
            EXPECT_EQ(h.lParam, reinterpret_cast<LPARAM>(bar));
            got.emplace_back(h.low, h.high);
        }
        EXPECT_EQ(got, c.expected) << "code " << c.code << " pos " << c.pos;
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3) << "the thumb moves only when the dialog moves it";
    EXPECT_FALSE(Scroll(bar, SB_TOP));
}

TEST_F(StandardControlsTest, ABitmapStaticShowsItsModulesPicture) {
    const Bitmap* bitmap = GetControlBitmap(Item(IDC_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 3);
    EXPECT_EQ(bitmap->Pixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetControlBitmap(Item(IDC_LEFT)), nullptr);
}

} // namespace
