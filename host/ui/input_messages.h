// The messages the window system gives a control for what the user's mouse and keyboard do to
// it. The user-input unit posts them; the controls' procedures act on them as on the real
// mouse. Numbers from WM_CHAR on are the window system's; the rest are this host's own, each
// standing for a whole mouse gesture reduced to its outcome.
#pragma once

#include "host/ui/window_messages.h"

/// A typed character in wParam; '\r' is Enter, '\b' rubs out the last character.
inline constexpr UINT WM_CHAR = 0x0102;
/// Selects the whole text (wParam 0, lParam -1), so the next character replaces it.
inline constexpr UINT EM_SETSEL = 0x00B1;

/// A spinner's arrows pressed.
inline constexpr UINT SPN_USER_PRESS = 0x0690;
/// The pointer dragged to where the value is *(const float*)lParam.
inline constexpr UINT SPN_USER_DRAG = 0x0691;
/// The arrows let go (wParam TRUE) or the drag cancelled by a right click (wParam FALSE).
inline constexpr UINT SPN_USER_RELEASE = 0x0692;
/// The linked edit's Enter: the spinner takes the number the edit holds.
inline constexpr UINT SPN_EDIT_ENTER = 0x0693;

/// The mouse pressed in a swatch's colour picker.
inline constexpr UINT CSW_USER_PRESS = 0x0698;
/// Dragged in the picker to the COLORREF in wParam.
inline constexpr UINT CSW_USER_DRAG = 0x0699;
/// Let go in the picker (wParam TRUE) or the picker cancelled (wParam FALSE).
inline constexpr UINT CSW_USER_RELEASE = 0x069A;

/// A line chosen from a combo box's list: index in wParam.
inline constexpr UINT CB_USER_CHOOSE = 0x06A0;
/// A scroll bar's arrow, page area or thumb used: code in wParam, thumb position in lParam.
inline constexpr UINT SBM_USER_SCROLL = 0x06A8;
