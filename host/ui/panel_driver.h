// A user at the open panels: does panel actions one at a time, the way a person at the mouse
// and keyboard does them, against the pages of a panel, the active viewport and the core
// interface, and answers the modal dialogs the actions open.
//
// A script is run by sending its actions in order and stopping at the first one refused;
// a caller that sends actions as a person makes them (a browser page, say) sends them one by
// one and shows the panel again after each.
#pragma once

#include "host/scene/rollup_host.h"
#include "host/ui/control_state.h"
#include "host/ui/dialog.h"
#include "host/ui/panel_script.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// What came of an action: done, or why not and the line to blame (the action's own, or the
/// earlier `dialog` line whose answer could not be given).
/// A modal dialog that an action opened with no answer waiting, as it showed when it opened
/// (the host then cancelled it). A person shown it can answer it: the answer goes before the
/// same action, sent again.
struct UnansweredDialog {
    std::string title;
    /// Its controls in template order (their windows are gone).
    std::vector<ControlState> controls;
    /// The control `dialog ok VALUE` types its value into; nullopt when there is none.
    std::optional<int> valueField;
};

struct PanelOutcome {
    bool done = true;
    int line = 0;
    std::string why;
    /// Set when the action was refused for opening a dialog that nothing answered.
    std::optional<UnansweredDialog> dialog = std::nullopt;
    explicit operator bool() const { return done; }
};

class PanelDriver {
public:
    /// Drives the pages of `panel` and answers modal dialogs while it lives (it takes over
    /// from the modal driver installed before, and puts that one back when it goes).
    explicit PanelDriver(RollupHost* panel);
    ~PanelDriver();
    PanelDriver(const PanelDriver&) = delete;
    PanelDriver& operator=(const PanelDriver&) = delete;

    /// Drives the pages of `panel` from the next action on (null for none), as when a person
    /// turns from one panel to another.
    void SetPanel(RollupHost* panel) { panel_ = panel; }

    /// Does the action. Controls are found by id in the pages in panel order; a control a
    /// person cannot reach (hidden, disabled, on a rolled-up page, behind a dialog) or of the
    /// wrong kind refuses the action. `dialog ok` and `dialog cancel` say how the next modal
    /// dialog is to be answered, in the order given; a dialog that opens with no answer left
    /// is cancelled and refuses the action that opened it.
    PanelOutcome Do(const ScriptedAction& step);
    /// The end of a run: answers still waiting for a dialog are refused, at the first one's
    /// line; they are forgotten either way. A control still pressed stays pressed: a caller
    /// sending a person's actions finishes after each request, mid-drag too.
    PanelOutcome Finish();

    /// The id of the control a `press` holds down, and the line of that press.
    std::optional<std::pair<int, int>> Pressed() const;
    /// Lets go of the control a `press` holds, keeping what the drag did, as a host does when
    /// its window loses the mouse mid-drag; nothing when none is pressed.
    void LetGo();

private:
    struct Answer {
        int line = 0;
        bool ok = false;
        std::string value;
    };

    PanelOutcome DoAction(const PanelAction& a, int line);
    /// press, drag, release and release-cancel.
    PanelOutcome DoDragPart(const PanelAction& a, int line);
    /// The control `id` of the panel's pages, or null with `why` set.
    HWND FindControl(int id, std::string& why) const;
    PanelOutcome Pick(const std::string& name, int line);
    PanelOutcome Edit(const std::string& name, int line);
    /// The modal driver: answers `dialog` with the next answer.
    BOOL AnswerDialog(HWND dialog);
    /// Gives the answer; "" when it was given, else why not.
    std::string GiveAnswer(HWND dialog, const Answer& answer);

    RollupHost* panel_;
    ModalDialogDriver previousDriver_;
    std::deque<Answer> answers_;
    /// Dialogs answered during the action under way, with their answers' lines: one that asks
    /// again is stuck.
    std::vector<std::pair<HWND, int>> answered_;
    /// Line of the action under way.
    int currentLine_ = 0;
    /// The first fault met answering a dialog during the action under way.
    PanelOutcome dialogFault_;
    /// The control held down from a `press` to its release.
    struct PressedControl {
        HWND control = nullptr;
        int id = 0;
        int line = 0;
    };
    std::optional<PressedControl> pressed_;
};

/// Runs the actions of `script` in order and then finishes; stops at the first refused. A
/// control pressed and never released refuses the script at its press (and is let go).
PanelOutcome RunPanelScript(PanelDriver& driver, const PanelScript& script);
