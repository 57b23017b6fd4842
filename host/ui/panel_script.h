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
};

/// One action. Only the fields its type names are meaningful.
struct PanelAction {
    PanelActionType type = PanelActionType::Click;
    /// The control acted on: click, type, spin, color, color-cancel, choose, scroll.
    int id = 0;
    /// The text typed (type), the value answered (dialog ok), the node (pick, edit).
    std::string text;
    /// spin
    float value = 0.0f;
    /// color, color-cancel: 0-255 a component.
    BYTE r = 0, g = 0, b = 0;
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
