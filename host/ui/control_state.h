// What a control shows, read without changing it: for the panel dump, the panel picture and
// tests. Nothing here changes a window or notifies a dialog.
#pragma once

#include "host/ui/dialog_resource.h"
#include "host/ui/window.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class ControlKind {
    Static,
    Button,
    Check,
    Radio,
    Group,
    Combo,
    ScrollBar,
    Bitmap,
    Edit,
    CustButton,
    Spinner,
    Swatch,
    /// A window of no control class this host knows.
    Other,
};

/// "static", "button", "check", "radio", "group", "combo", "scrollbar", "bitmap", "edit",
/// "custbutton", "spinner", "swatch", "other".
const char* ControlKindName(ControlKind kind);
std::ostream& operator<<(std::ostream& os, ControlKind kind);

/// How a static's text sits in its rectangle.
enum class TextAlign { Left, Centre, Right };

struct ControlState {
    HWND hwnd = nullptr;
    ControlKind kind = ControlKind::Other;
    /// The control id; nullopt for a control that has none.
    std::optional<int> id;
    /// Relative to the dialog, in dialog units.
    DialogRect rect;
    std::string text;
    /// The control's own flag and its dialog's: what a person would see.
    bool visible = false;
    bool enabled = false;

    // By kind (the rest stay at their defaults).

    /// Static: alignment and sunken frame.
    TextAlign align = TextAlign::Left;
    bool sunken = false;
    /// Check, radio, custom button: pressed or ticked.
    bool checked = false;
    /// Radio: starts a group.
    bool groupStart = false;
    /// Push button: the dialog's default.
    bool isDefault = false;
    /// Custom button: CBT_CHECK, and the colour it is pressed in.
    bool checkType = false;
    COLORREF highlight = 0;
    /// Spinner: value, limits, integer or not, the linked edit's id (nullopt when none).
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool integer = false;
    std::optional<int> editId;
    /// Swatch: colour and the picker's title.
    COLORREF color = 0;
    std::string pickerTitle;
    /// Combo box: lines and the selected one (-1 for none).
    std::vector<std::string> lines;
    int selected = -1;
    /// Scroll bar: range and position.
    int rangeMin = 0;
    int rangeMax = 0;
    int pos = 0;
    /// Bitmap: the resource id it shows (nullopt when it could not be loaded).
    std::optional<int> bitmapId;
    /// Custom edit: text leading.
    int leading = 0;
};

std::ostream& operator<<(std::ostream& os, const ControlState& state);

/// What kind of control `hWnd` is, from its class and style.
ControlKind GetControlKind(HWND hWnd);
/// The state of control `hWnd`; kind Other with nothing filled in for a dead window.
ControlState GetControlState(HWND hWnd);
/// The states of the dialog's controls in template order.
std::vector<ControlState> GetDialogControlStates(HWND hDlg);
/// The picture of a bitmap control; null for other windows or a bitmap that failed to load.
const Bitmap* GetControlBitmap(HWND hWnd);
