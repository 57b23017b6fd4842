// The window system's message numbers, notification codes, styles and word packing, with the
// values the module's panels are written against, plus the host's custom-control messages.
#pragma once

#include "host/base/window_handles.h"

#include <cstdint>

using LONG = std::int32_t;
using LONG_PTR = std::intptr_t;

// Packing of message parameters.

constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | static_cast<WPARAM>(high) << 16;
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | static_cast<DWORD>(high) << 16);
}

// Colours: 0x00BBGGRR.

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 |
           static_cast<COLORREF>(b) << 16;
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Window messages.

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_VSCROLL = 0x0115;
/// First message number free for a program's own messages.
inline constexpr UINT WM_USER = 0x0400;

// Button messages and states.

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;

// Combo-box messages. CB_ERR answers a request that cannot be met.

inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr LRESULT CB_ERR = -1;

// Notification codes, in the high word of a WM_COMMAND's wParam.

inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_DOUBLECLICKED = 5;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD EN_CHANGE = 0x0300;

// Scroll bars: which bar, and the codes of WM_VSCROLL's low word.

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

// ShowWindow commands.

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Window data slots of GetWindowLong and SetWindowLong.

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_ID = -12;
/// Free for the window's owner: panels keep their object here.
inline constexpr int GWL_USERDATA = -21;
/// A dialog procedure's answer to the message it handles.
inline constexpr int DWL_MSGRESULT = 0;

// Dialog command ids.

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
/// The id of controls that have none.
inline constexpr int IDC_STATIC = -1;

// Window styles.

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
/// The first control of a group (of radio buttons, for instance).
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;

// Dialog styles.

inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;

// Static styles: the low bits say the kind.

inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_BITMAP = 0xE;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
inline constexpr DWORD SS_SUNKEN = 0x1000;

// Button styles: the low four bits say the kind.

inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_TYPEMASK = 0xF;

// Combo-box and scroll-bar styles.

inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD SBS_VERT = 0x1;

// The host's custom-control messages, sent to the control's dialog. For the spinner messages
// the low word of wParam is the spinner's id and lParam its ISpinnerControl; for the colour
// messages the low word of wParam is the swatch's id and lParam its IColorSwatch.

/// The spinner's value changed. High word of wParam: TRUE while the user drags with the button
/// down, FALSE for a value typed into the spinner's edit.
inline constexpr UINT CC_SPINNER_CHANGE = 0x0658;
/// The user pressed a spinner's arrows (this host's value).
inline constexpr UINT CC_SPINNER_BUTTONDOWN = 0x0659;
/// The user let go of a spinner's arrows. High word of wParam: TRUE when the drag is kept,
/// FALSE when it was cancelled (this host's value).
inline constexpr UINT CC_SPINNER_BUTTONUP = 0x065A;
/// The swatch's colour changed. High word of wParam: non-zero for the final value (the user
/// let go in the colour picker), zero while the user drags in the picker.
inline constexpr UINT CC_COLOR_CHANGE = 1627;
/// The user pressed the mouse in a swatch's colour picker.
inline constexpr UINT CC_COLOR_BUTTONDOWN = 1630;
/// The user let go in the colour picker. High word of wParam: non-zero when the colour is
/// kept, zero when the picker was cancelled.
inline constexpr UINT CC_COLOR_BUTTONUP = 1631;
/// Enter was pressed in a custom edit. wParam is the edit's id, lParam its window.
inline constexpr UINT WM_CUSTEDIT_ENTER = 1709;
