// User actions on open panels written as text, one a line: what a panel script holds and what
// a driver is sent one at a time. Reading them checks only their words; whether the panel can
// do them is the driver's to find out.
#pragma once

#include "host/base/max_types.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PanelActionType {
    /// `click ID`
    Click,
    /// `type ID TEXT`: TEXT is the rest of the line, spaces and all, and may be empty.
    Type,
    /// `spin ID VALUE`
    Spin,
    /// `color ID R G B`
    Color,
    /// `color-cancel ID R G B`
    ColorCancel,
    /// `choose ID INDEX`
    Choose,
    /// `scroll ID line-up|line-down|page-up|page-down|thumb POS`
    Scroll,
    /// `pick NODE`: NODE is the rest of the line.
    Pick,
    /// `dialog ok VALUE`: VALUE, the rest of the line, may be left out for a dialog with
    /// nothing to fill in.
    DialogOk,
    /// `dialog cancel`
    DialogCancel,
    /// `edit GIZMO`: GIZMO is the rest of the line.
    Edit,
    /// `time T`, in ticks.
    Time,
    /// `animate on|off`
    Animate,
    /// `undo`
    Undo,
    /// `redo`
    Redo,
    /// `press ID`: the mouse goes down on a spinner's arrows or in a swatch's colour picker,
    /// and stays down through the drags that follow.
    Press,
    /// `drag ID VALUE` (a spinner) or `drag ID R G B` (a swatch): the pressed mouse moves to
    /// where the control shows that value.
    Drag,
    /// `release ID`: the mouse is let go, keeping what the drag did.
    Release,
    /// `release-cancel ID`: the drag is cancelled (a right click before letting go), the
    /// control back at its value from before the press.
    ReleaseCancel,
};

/// One action. Only the fields its type names are meaningful.
struct PanelAction {
    PanelActionType type = PanelActionType::Click;
    /// The control acted on: click, type, spin, color, color-cancel, choose, scroll, press,
    /// drag, release, release-cancel.
    int id = 0;
    /// The text typed (type), the value answered (dialog ok), the node (pick, edit).
    std::string text;
    /// spin, and drag to a value.
    float value = 0.0f;
    /// color, color-cancel, and drag to a colour: 0-255 a component.
    BYTE r = 0, g = 0, b = 0;
    /// drag: TRUE when it goes to R G B, FALSE when to a value.
    bool toColor = false;
    /// choose
    int index = 0;
    /// scroll: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN or SB_THUMBPOSITION with `pos`.
    WORD scrollCode = 0;
    int pos = 0;
    /// time
    TimeValue time = 0;
    /// animate
    bool on = false;
};

/// One line read: an action, none (a blank line or one whose first word starts with #), or
/// why the line is not an action.
struct PanelScriptLine {
    std::optional<PanelAction> action;
    std::string error;
};

PanelScriptLine ParsePanelAction(std::string_view line);

/// An action and where it came from: its line in a script, or any number a caller uses to
/// name the actions it sends.
struct ScriptedAction {
    int line = 0;
    PanelAction action;
};

/// A whole script: its actions in order, or the first line that is not one.
struct PanelScript {
    std::vector<ScriptedAction> actions;
    /// 0 when every line was read.
    int errorLine = 0;
    std::string error;
};

/// Reads lines up to the end of `in` (a line may end in CR LF).
PanelScript ParsePanelScript(std::istream& in);
