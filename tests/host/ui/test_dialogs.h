// Dialog templates and a bitmap carried by the test program itself, found through its own
// instance handle as a module's are, and a fixture that starts each test with no windows.
#pragma once

#include "host/ui/controls_init.h"
#include "host/ui/dialog.h"

#include <gtest/gtest.h>

/// The test program's instance handle, where the templates below live.
HINSTANCE TestInstance();

// A page holding one control of every kind.
inline constexpr int IDD_ALL_CONTROLS = 9001;
inline constexpr int IDB_SMALL = 9002;
inline constexpr int IDC_LEFT = 100, IDC_RIGHT = 101, IDC_CENTRED = 102, IDC_PUSH = 103,
                     IDC_CHECK = 104, IDC_RADIO_A1 = 105, IDC_RADIO_A2 = 106, IDC_RADIO_A3 = 107,
                     IDC_RADIO_B1 = 108, IDC_RADIO_B2 = 109, IDC_GROUP = 110, IDC_COMBO = 111,
                     IDC_SCROLL = 112, IDC_BITMAP = 113, IDC_EDIT = 114, IDC_SPIN_EDIT = 115,
                     IDC_SPIN = 116, IDC_CUSTBUTTON = 117, IDC_SWATCH = 118;

// A modal pop-up like a number dialog: edit, spinner, OK, Cancel.
inline constexpr int IDD_NUMBER = 9003;
inline constexpr int IDC_NUMBER_EDIT = 1110, IDC_NUMBER_SPIN = 1111;

// A parameter-map page: float spinner, int spinner, check box, three radio buttons.
inline constexpr int IDD_MAP = 9004;
inline constexpr int IDC_MAP_FLOAT_EDIT = 10, IDC_MAP_FLOAT_SPIN = 11, IDC_MAP_INT_EDIT = 12,
                     IDC_MAP_INT_SPIN = 13, IDC_MAP_CHECK = 20, IDC_MAP_RADIO0 = 30,
                     IDC_MAP_RADIO1 = 31, IDC_MAP_RADIO2 = 32;

// A modal notice with nothing to fill in and only an OK button.
inline constexpr int IDD_NOTICE = 9006;

/// A template that names a class nobody registers.
inline constexpr int IDD_UNKNOWN_CLASS = 9005;

/// Sets up the controls of IDD_ALL_CONTROLS as a panel does: combo lines "One", "Two",
/// "Three" with "Two" chosen, scroll range 0-10 at 3, a float spinner 0-100 at 25 linked to
/// IDC_SPIN_EDIT, "text" in IDC_EDIT, IDC_CUSTBUTTON a check button pressed in green, the
/// swatch red. The push button asks for a number with IDD_NUMBER (starting at 12) and shows
/// the answer in IDC_CENTRED; IDC_SCROLL's thumb follows the scrolling.
INT_PTR AllControlsProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
/// IDD_NUMBER's procedure: an int spinner 2-999 starting at lParam; OK ends the dialog with
/// the spinner's value, Cancel with -1.
INT_PTR NumberDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

/// Every test starts and ends with no windows, the custom controls registered.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowsForTests();
        InitCustomControls(TestInstance());
    }
    void TearDown() override {
        SetModalDialogDriver(nullptr);
        ResetWindowsForTests();
    }
};
