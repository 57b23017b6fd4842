#include "host/ui/window.h"

#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every message any window of the class "Logged" gets, with the window's name.
struct Delivery {
    std::string window;
    UINT msg;
    WPARAM wParam;
    bool operator==(const Delivery&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Delivery& d) {
    return os << d.window << " 0x" << std::hex << d.msg << " " << std::dec << d.wParam;
}

std::vector<Delivery> deliveries;
/// What the next message to a window answers; WM_USER + 1 destroys the window it reaches.
LRESULT answer = 0;

LRESULT LoggedProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE || msg == WM_SETTEXT || msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH)
        return DefWindowProc(hWnd, msg, wParam, lParam);
    deliveries.push_back({GetWindowTextString(hWnd), msg, wParam});
    if (msg == WM_USER + 1) {
        DestroyWindow(hWnd);
        // Gone, even for the procedure still running for it.
        deliveries.push_back({GetWindowTextString(hWnd) + " after destroy", msg, wParam});
    }
    return answer;
}

class WindowDispatchTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        deliveries.clear();
        answer = 0;
        RegisterClass({"Logged", LoggedProc});
    }
    HWND Make(const char* name, HWND parent = nullptr, int id = 0, DWORD style = WS_VISIBLE) {
        return CreateWindowEx(0, "Logged", name, style | (parent ? WS_CHILD : 0), 0, 0, 10, 10,
                              parent, id, nullptr);
    }
};

TEST_F(WindowDispatchTest, SendIsAtOncePostWaitsForThePumpInOrder) {
    HWND a = Make("a");
    HWND b = Make("b");
    answer = 42;
    EXPECT_EQ(SendMessage(a, WM_USER, 1, 0), 42);
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"a", WM_USER, 1}}));
    deliveries.clear();
    EXPECT_TRUE(PostMessage(b, WM_USER, 2, 0));
    EXPECT_TRUE(PostMessage(a, WM_USER, 3, 0));
    EXPECT_TRUE(deliveries.empty()) << "posted messages wait";
    EXPECT_EQ(NumQueuedMessages(), 2);
    EXPECT_EQ(PumpMessages(), 2);
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"b", WM_USER, 2}, {"a", WM_USER, 3}}));
    EXPECT_EQ(PumpMessages(), 0);
}

TEST_F(WindowDispatchTest, PaintingWaitsForAnEmptyQueueAndComesOnceHoweverOftenAsked) {
    HWND a = Make("a");
    InvalidateRect(a, nullptr, TRUE);
    InvalidateRect(a, nullptr, FALSE);
    PostMessage(a, WM_USER, 1, 0);
    EXPECT_TRUE(IsWindowInvalid(a));
    PumpMessages();
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"a", WM_USER, 1}, {"a", WM_PAINT, 0}}));
    EXPECT_FALSE(IsWindowInvalid(a));
}

TEST_F(WindowDispatchTest, DestroyingTellsTheWindowThenItsChildrenAndDropsTheirMessages) {
    HWND top = Make("top");
    HWND child = Make("child", top, 5);
    HWND grandchild = Make("grandchild", child, 6);
    PostMessage(grandchild, WM_USER, 1, 0);
    EXPECT_EQ(GetDlgItem(top, 5), child);
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"top", WM_DESTROY, 0},
                                                 {"child", WM_DESTROY, 0},
                                                 {"grandchild", WM_DESTROY, 0}}));
    for (HWND w : {top, child, grandchild}) EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(PumpMessages(), 0) << "the message to a dead window is dropped";
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_FALSE(PostMessage(child, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(child, WM_USER, 0, 0), 0);
    EXPECT_EQ(NumWindows(), 0);
}

TEST_F(WindowDispatchTest, AWindowDestroyedByItsOwnProcedureLivesUntilItReturns) {
    HWND a = Make("a");
    SendMessage(a, WM_USER + 1, 0, 0);
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"a", WM_USER + 1, 0},
                                                 {"a", WM_DESTROY, 0},
                                                 {" after destroy", WM_USER + 1, 0}}));
    EXPECT_FALSE(IsWindow(a));
    HWND b = Make("b");
    EXPECT_NE(b, a) << "handles are not reused";
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(WindowDispatchTest, UnknownClassesAndDeadParentsMakeNoWindow) {
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr), nullptr);
    HWND gone = Make("gone");
    DestroyWindow(gone);
    EXPECT_EQ(Make("orphan", gone), nullptr);
    EXPECT_FALSE(RegisterClass({nullptr, LoggedProc}));
    EXPECT_FALSE(RegisterClass({"NoProc", nullptr}));
}

TEST_F(WindowDispatchTest, VisibilityFollowsTheParentsEnablingIsTheWindowsOwn) {
    HWND top = Make("top");
    HWND child = Make("child", top, 1);
    EXPECT_TRUE(IsWindowVisible(child));
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child)) << "hidden with its parent";
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(ShowWindow(child, SW_HIDE)) << "answers whether it was shown";
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowVisible(top));

    EXPECT_FALSE(EnableWindow(child, FALSE)) << "answers whether it was disabled";
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(IsWindowEnabled(child));
    deliveries.clear();
    EnableWindow(child, TRUE);
    EXPECT_TRUE(deliveries.empty()) << "no WM_ENABLE when nothing changes";
}

TEST_F(WindowDispatchTest, OwnedPopupsAreNoChildren) {
    HWND owner = Make("owner");
    HWND popup = CreateWindowEx(0, "Logged", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, owner, 0,
                                nullptr);
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_TRUE(GetChildWindows(owner).empty());
    ShowWindow(owner, SW_HIDE);
    EXPECT_TRUE(IsWindowVisible(popup)) << "a pop-up shows on its own";
}

TEST_F(WindowDispatchTest, TextUserDataAndStyleAreKeptPerWindow) {
    HWND top = Make("top");
    HWND child = Make("child", top, 7);
    EXPECT_TRUE(SetDlgItemText(top, 7, "Start Radius:"));
    char small[6];
    EXPECT_EQ(GetDlgItemText(top, 7, small, sizeof small), 5);
    EXPECT_STREQ(small, "Start");
    EXPECT_EQ(GetWindowTextString(child), "Start Radius:");
    EXPECT_FALSE(SetDlgItemText(top, 8, "none"));

    int object = 0;
    auto address = reinterpret_cast<LONG_PTR>(&object);
    EXPECT_EQ(SetWindowLong(child, GWL_USERDATA, address), 0);
    EXPECT_EQ(GetWindowLong(child, GWL_USERDATA), address);
    EXPECT_EQ(GetWindowLong(top, GWL_USERDATA), 0);
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 7);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
}

TEST_F(WindowDispatchTest, ScrollPositionsStayInTheirRange) {
    HWND bar = Make("bar");
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 7, FALSE));
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 12, TRUE), 5);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 7);
    SetScrollPos(bar, SB_CTL, -3, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    SetScrollPos(bar, SB_CTL, 6, TRUE);
    SetScrollRange(bar, SB_CTL, 0, 2, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2) << "a shrunk range moves the position in";
    // Fewer slots than a page: the range ends below its start and holds only its start.
    SetScrollRange(bar, SB_CTL, 0, -3, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    int low = 1, high = 1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, -3);
    EXPECT_FALSE(SetScrollRange(bar, 9, 0, 1, FALSE));
}

TEST_F(WindowDispatchTest, CenterWindowMeetsTheParentsCentre) {
    HWND owner =
        CreateWindowEx(0, "Logged", "owner", WS_VISIBLE, 100, 50, 108, 80, nullptr, 0, nullptr);
    HWND inner = CreateWindowEx(0, "Logged", "inner", WS_CHILD | WS_VISIBLE, 0, 20, 40, 10, owner,
                                1, nullptr);
    HWND popup = CreateWindowEx(0, "Logged", "popup", WS_POPUP, 0, 0, 60, 20, owner, 0, nullptr);
    EXPECT_TRUE(CenterWindow(popup, inner));
    RECT r;
    GetScreenRect(popup, &r);
    // inner spans x 100..140, y 70..80 on the desktop.
    EXPECT_EQ(r, (RECT{90, 65, 150, 85}));
}

} // namespace
