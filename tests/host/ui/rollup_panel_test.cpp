#include "host/ui/rollup_panel.h"

#include "host/scene/interface.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

namespace {

struct InitRecord {
    HWND hwnd = nullptr;
    LPARAM param = 0;
    int pagesSeenDuringInit = -1;
};
InitRecord lastInit;

INT_PTR PageProc(HWND hDlg, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        lastInit = {hDlg, lParam, GetCOREInterface()->NumRollupPages()};
        return TRUE;
    }
    return FALSE;
}

class RollupPanelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetCOREInterfaceForTests();
        ip = GetCOREInterface();
    }
    void TearDown() override {
        ResetCOREInterfaceForTests();
        WindowTest::TearDown();
    }
    IObjParam* ip = nullptr;
};

TEST_F(RollupPanelTest, PagesAreRealWindowsInitialisedInsideAddRollupPage) {
    HWND a = ip->AddRollupPage(TestInstance(), IDD_MAP, PageProc, "Parameters", 5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(lastInit.hwnd, a) << "the page AddRollupPage returns is the one initialised";
    EXPECT_EQ(lastInit.param, 5);
    EXPECT_EQ(lastInit.pagesSeenDuringInit, 0);
    HWND b = ip->AddRollupPage(TestInstance(), IDD_ALL_CONTROLS, PageProc, "About Velorin", 7,
                               APPENDROLL_CLOSED);
    ASSERT_EQ(ip->NumRollupPages(), 2);
    const RollupPage* about = ip->GetRollupPage(1);
    EXPECT_EQ(about->hwnd, b);
    EXPECT_EQ(about->dlgTemplate, IDD_ALL_CONTROLS);
    EXPECT_EQ(about->title, "About Velorin");
    EXPECT_EQ(about->param, 7);
    EXPECT_TRUE(about->closed);
    EXPECT_FALSE(ip->GetRollupPage(0)->closed);
    EXPECT_EQ(about->category, ROLLUP_CAT_STANDARD);
    EXPECT_EQ(about->proc, static_cast<DLGPROC>(PageProc));
    EXPECT_EQ(GetDlgItem(a, IDC_MAP_CHECK) != nullptr, true);

    ip->DeleteRollupPage(a);
    ip->DeleteRollupPage(reinterpret_cast<HWND>(0x1));
    EXPECT_FALSE(IsWindow(a)) << "deleting a page destroys its window";
    ASSERT_EQ(ip->NumRollupPages(), 1);
    EXPECT_EQ(ip->GetRollupPage(0)->hwnd, b);
    EXPECT_EQ(ip->GetRollupPage(1), nullptr);
}

TEST_F(RollupPanelTest, APageThatCannotBeMadeIsNotAdded) {
    EXPECT_EQ(ip->AddRollupPage(TestInstance(), 4242, PageProc, "Missing"), nullptr);
    EXPECT_EQ(ip->AddRollupPage(nullptr, IDD_MAP, PageProc, "No module"), nullptr);
    EXPECT_EQ(ip->NumRollupPages(), 0);
}

TEST_F(RollupPanelTest, PagesKeepCategoryOrderAndStackUnderTheirTitleBars) {
    RollupPanel panel;
    HWND late = panel.AddRollupPage(TestInstance(), IDD_MAP, PageProc, "Late", 0, 0, 8000);
    HWND first = panel.AddRollupPage(TestInstance(), IDD_MAP, PageProc, "First", 0, 0, 4000);
    HWND second = panel.AddRollupPage(TestInstance(), IDD_MAP, PageProc, "Second", 0,
                                      APPENDROLL_CLOSED, 4000);
    ASSERT_EQ(panel.NumRollupPages(), 3);
    EXPECT_EQ(panel.GetRollupPage(0)->hwnd, first);
    EXPECT_EQ(panel.GetRollupPage(1)->hwnd, second);
    EXPECT_EQ(panel.GetRollupPage(2)->hwnd, late);
    const int bar = RollupPanel::TITLE_BAR_HEIGHT;
    RECT r;
    GetWindowRect(first, &r);
    EXPECT_EQ(r.top, bar);
    GetWindowRect(second, &r);
    EXPECT_EQ(r.top, bar + 80 + bar);
    GetWindowRect(late, &r);
    EXPECT_EQ(r.top, bar + 80 + bar + bar) << "a rolled-up page takes its bar only";
    panel.SetPageClosed(second, false);
    GetWindowRect(late, &r);
    EXPECT_EQ(r.top, 3 * bar + 160);
    EXPECT_EQ(GetParent(first), panel.GetHWnd());
}

TEST_F(RollupPanelTest, AFreshInterfaceHasAnEmptyPanelAndTheOldPagesAreGone) {
    HWND page = ip->AddRollupPage(TestInstance(), IDD_MAP, PageProc, "Parameters");
    ResetCOREInterfaceForTests();
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(GetCOREInterface()->NumRollupPages(), 0);
}

} // namespace
