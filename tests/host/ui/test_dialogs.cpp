#include "tests/host/ui/test_dialogs.h"

#include "host/ui/custom_controls.h"
#include "host/ui/dialog_resource.h"

#include <string>

namespace {

constexpr DialogSpec ALL_CONTROLS{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 108, 200}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec ALL_CONTROLS_ITEMS[] = {
    LeftText("Left", IDC_LEFT, {2, 2, 30, 8}),
    RightText("Right:", IDC_RIGHT, {34, 2, 30, 8}),
    CentredText("1", IDC_CENTRED, {66, 2, 20, 10}, SS_SUNKEN),
    PushButton("Push", IDC_PUSH, {2, 14, 40, 12}),
    AutoCheckBox("Check", IDC_CHECK, {2, 28, 40, 10}),
    AutoRadioButton("A1", IDC_RADIO_A1, {2, 40, 30, 10}, WS_GROUP),
    AutoRadioButton("A2", IDC_RADIO_A2, {2, 52, 30, 10}),
    AutoRadioButton("A3", IDC_RADIO_A3, {2, 64, 30, 10}),
    AutoRadioButton("B1", IDC_RADIO_B1, {40, 40, 30, 10}, WS_GROUP),
    AutoRadioButton("B2", IDC_RADIO_B2, {40, 52, 30, 10}),
    GroupBox("Group", IDC_GROUP, {0, 76, 108, 30}, WS_GROUP),
    DropDownList(IDC_COMBO, {2, 108, 80, 49}),
    VerticalScrollBar(IDC_SCROLL, {96, 108, 10, 40}),
    BitmapControl("#9002", IDC_BITMAP, {2, 124, 3, 2}),
    CustEdit(IDC_EDIT, {2, 130, 40, 10}),
    CustEdit(IDC_SPIN_EDIT, {2, 142, 35, 10}),
    Spinner(IDC_SPIN, {38, 142, 7, 10}),
    CustButton("Pick", IDC_CUSTBUTTON, {2, 154, 38, 12}),
    ColorSwatch(IDC_SWATCH, {2, 168, 21, 12}),
};
VELORIN_DIALOG(9001, ALL_CONTROLS, ALL_CONTROLS_ITEMS);

constexpr COLORREF SMALL_PALETTE[BITMAP_COLOURS] = {
    RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
    RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 255),
    RGB(1, 1, 1),     RGB(2, 2, 2),     RGB(3, 3, 3),     RGB(4, 4, 4),
    RGB(5, 5, 5),     RGB(6, 6, 6),     RGB(7, 7, 7),     RGB(8, 8, 8),
};
constexpr std::string_view SMALL_ROWS[] = {"012", "f7a"};
VELORIN_BITMAP(9002, SMALL_PALETTE, SMALL_ROWS);

constexpr DialogSpec NUMBER{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                            {0, 0, 187, 45},
                            "MS Sans Serif",
                            8,
                            "Set Number"};
constexpr DialogItemSpec NUMBER_ITEMS[] = {
    RightText("Number:", IDC_STATIC, {7, 17, 72, 8}),  CustEdit(IDC_NUMBER_EDIT, {80, 17, 32, 10}),
    Spinner(IDC_NUMBER_SPIN, {113, 17, 7, 10}),        DefPushButton("OK", IDOK, {131, 6, 50, 14}),
    PushButton("Cancel", IDCANCEL, {131, 23, 50, 14}),
};
VELORIN_DIALOG(9003, NUMBER, NUMBER_ITEMS);

constexpr DialogSpec MAP{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 108, 80}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec MAP_ITEMS[] = {
    CustEdit(IDC_MAP_FLOAT_EDIT, {51, 9, 35, 10}),
    Spinner(IDC_MAP_FLOAT_SPIN, {87, 9, 7, 10}),
    CustEdit(IDC_MAP_INT_EDIT, {51, 23, 35, 10}),
    Spinner(IDC_MAP_INT_SPIN, {87, 23, 7, 10}),
    AutoCheckBox("Shell", IDC_MAP_CHECK, {30, 37, 31, 10}),
    AutoRadioButton("Zero", IDC_MAP_RADIO0, {30, 49, 40, 10}, WS_GROUP),
    AutoRadioButton("One", IDC_MAP_RADIO1, {30, 59, 40, 10}),
    AutoRadioButton("Two", IDC_MAP_RADIO2, {30, 69, 40, 10}),
};
VELORIN_DIALOG(9004, MAP, MAP_ITEMS);

constexpr DialogSpec NOTICE{WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                            {0, 0, 120, 40},
                            "MS Sans Serif",
                            8,
                            "Notice"};
constexpr DialogItemSpec NOTICE_ITEMS[] = {
    CentredText("Done.", IDC_STATIC, {7, 6, 106, 8}),
    DefPushButton("OK", IDOK, {35, 20, 50, 14}),
};
VELORIN_DIALOG(9006, NOTICE, NOTICE_ITEMS);

constexpr DialogSpec UNKNOWN{WS_CHILD, {0, 0, 50, 20}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec UNKNOWN_ITEMS[] = {Control("NoSuchClass", "", 1, {0, 0, 10, 10})};
VELORIN_DIALOG(9005, UNKNOWN, UNKNOWN_ITEMS);

} // namespace

HINSTANCE TestInstance() {
    return GetModuleHandleFromAddress(&velorinDialog9001);
}

INT_PTR AllControlsProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        HWND combo = GetDlgItem(hDlg, IDC_COMBO);
        for (const char* line : {"One", "Two", "Three"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        SetScrollRange(GetDlgItem(hDlg, IDC_SCROLL), SB_CTL, 0, 10, FALSE);
        SetScrollPos(GetDlgItem(hDlg, IDC_SCROLL), SB_CTL, 3, FALSE);
        ReleaseISpinner(SetupFloatSpinner(hDlg, IDC_SPIN, IDC_SPIN_EDIT, 0.0f, 100.0f, 25.0f));
        ICustEdit* edit = GetICustEdit(GetDlgItem(hDlg, IDC_EDIT));
        edit->SetText("text");
        ReleaseICustEdit(edit);
        ICustButton* button = GetICustButton(GetDlgItem(hDlg, IDC_CUSTBUTTON));
        button->SetType(CBT_CHECK);
        button->SetHighlightColor(GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID));
        button->SetCheck(TRUE);
        ReleaseICustButton(button);
        ReleaseIColorSwatch(GetIColorSwatch(GetDlgItem(hDlg, IDC_SWATCH), RGB(255, 0, 0), "Red"));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_PUSH && HIWORD(wParam) == BN_CLICKED) {
            INT_PTR number = DialogBoxParam(TestInstance(), IDD_NUMBER, hDlg, NumberDialogProc, 12);
            SetDlgItemText(hDlg, IDC_CENTRED, std::to_string(number).c_str());
        }
        return TRUE;
    case WM_VSCROLL: {
        HWND bar = GetDlgItem(hDlg, IDC_SCROLL);
        int pos = GetScrollPos(bar, SB_CTL);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            --pos;
            break;
        case SB_LINEDOWN:
            ++pos;
            break;
        case SB_PAGEUP:
            pos -= 5;
            break;
        case SB_PAGEDOWN:
            pos += 5;
            break;
        case SB_THUMBPOSITION:
            pos = static_cast<short>(HIWORD(wParam));
            break;
        default:
            return TRUE;
        }
        SetScrollPos(bar, SB_CTL, pos, TRUE);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR NumberDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        ReleaseISpinner(SetupIntSpinner(hDlg, IDC_NUMBER_SPIN, IDC_NUMBER_EDIT, 2, 999,
                                        static_cast<int>(lParam)));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            ISpinnerControl* spin = GetISpinner(GetDlgItem(hDlg, IDC_NUMBER_SPIN));
            EndDialog(hDlg, spin->GetIVal());
            ReleaseISpinner(spin);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, -1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
