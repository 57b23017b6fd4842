// A user at the mouse and keyboard: each action is done to a control the way a person does it,
// by posting the messages the window system would post for it, and then pumping them. An
// action a person could not do (a hidden or disabled control, the wrong kind of control)
// changes nothing and says why.
#pragma once

#include "host/ui/window.h"

#include <string>

/// The outcome of a user action: done, or why not.
struct UserAction {
    bool done = true;
    std::string why;
    explicit operator bool() const { return done; }
    static UserAction Refused(std::string reason) { return {false, std::move(reason)}; }
};

/// A click on a push button, check box, radio button or custom button: the check box toggles,
/// the radio button is checked and the others of its group cleared, the check-type custom
/// button toggles, and then the dialog gets BN_CLICKED.
UserAction Click(HWND control);
/// Types `text` into a custom edit or a spinner's linked edit (replacing what it held), one
/// character at a time as a person types (EN_CHANGE after each), then presses Enter. In a
/// spinner's edit, Enter sets the spinner to the number typed (clamped to its limits; text that
/// is not a number restores the old value) and the dialog gets CC_SPINNER_CHANGE. `control` may
/// be the spinner or its edit.
UserAction TypeText(HWND control, const std::string& text);
/// Drags spinner `spinner` to `value`: button down, a few changes on the way, the value itself
/// (clamped), button up.
UserAction SpinTo(HWND spinner, float value);
/// Drags the spinner and then cancels with a right click before letting go: its value goes back
/// to where it was and the button-up says cancelled.
UserAction SpinAndCancel(HWND spinner, float value);
/// Opens the swatch's colour picker and drags to `color`; then lets go (`keep`) or cancels.
UserAction DragColor(HWND swatch, COLORREF color, bool keep);
/// A drag in parts, for a caller whose pointer moves between them (a person at a browser): the
/// mouse pressed on spinner or swatch `control` (a swatch's picker opened and pressed in). The
/// control and its dialog hear the same messages as from SpinTo or DragColor, one part at a
/// time. Only the press asks whether a person can reach the control: from then on the mouse
/// holds it.
UserAction PressControl(HWND control);
/// The pressed mouse moved to where spinner `spinner` shows `value` (clamped).
UserAction DragSpinner(HWND spinner, float value);
/// The pressed mouse moved in swatch `swatch`'s picker to `color`.
UserAction DragSwatch(HWND swatch, COLORREF color);
/// The mouse let go (`keep`), or the drag cancelled and the control's value from before the
/// press put back.
UserAction ReleaseControl(HWND control, bool keep);
/// Chooses line `index` of a drop-down list: the dialog gets CBN_SELCHANGE.
UserAction ChooseLine(HWND combo, int index);
/// Scrolls a scroll-bar control with one of SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN
/// (then SB_ENDSCROLL), or drags its thumb to `pos` (SB_THUMBTRACK, SB_THUMBPOSITION, then
/// SB_ENDSCROLL). The dialog gets WM_VSCROLL; moving the thumb is its owner's business.
UserAction Scroll(HWND scrollBar, WORD code, int pos = 0);
/// Drags from custom button `from` to custom button `to`, through their drag-and-drop
/// managers: refused when `from` has nothing to drag or `to` does not take it.
UserAction DragAndDrop(HWND from, HWND to);
