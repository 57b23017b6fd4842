// The undo of a drag in a control, for any panel: a colour swatch's drag in the colour picker
// or a spinner's drag. One undo step from button-down to button-up, what the drag edits fixed
// when the drag starts, and the step closed when the panel is switched or goes mid-drag.
//
// A panel forwards its swatches' messages (a spinner's likewise):
//   CC_COLOR_BUTTONDOWN  ButtonDown(id, what the swatch stands for now)
//   CC_COLOR_CHANGE      if (auto edited = Target(id, what it stands for now)) edit *edited
//   CC_COLOR_BUTTONUP    ButtonUp(HIWORD(wParam))
// and calls Close when it takes up another object or time, or is destroyed.
#pragma once

#include "host/base/max_types.h"

#include <optional>
#include <string>

class ControlDragUndo {
public:
    /// `label` names the undo step of each drag.
    explicit ControlDragUndo(std::string label);
    /// A drag still open is closed as by Close.
    ~ControlDragUndo();
    ControlDragUndo(const ControlDragUndo&) = delete;
    ControlDragUndo& operator=(const ControlDragUndo&) = delete;

    /// The user pressed the mouse in control `controlId` (a swatch's picker, a spinner's
    /// arrows): opens the drag's undo group and fixes `target` (whatever the control stands
    /// for at this moment: a slot, one of two colours) as what every change of the drag edits,
    /// so paging meanwhile cannot retarget it. A drag still open is closed first, as by Close.
    void ButtonDown(int controlId, int target);
    /// What a change of control `controlId` edits: during that control's drag the target
    /// fixed at its button-down; outside any drag `current`, what the control stands for now.
    /// Nothing for the remaining steps of a drag that Close ended: they edit nothing.
    std::optional<int> Target(int controlId, int current) const;
    /// The user let go: `keep` accepts the drag's group as one undo step, otherwise it is
    /// cancelled and its changes rolled back. A button-up with no drag open closes nothing.
    void ButtonUp(BOOL keep);
    /// The panel takes up another object or time, or goes, in the middle of a drag: what the
    /// drag did so far is accepted as its undo step, and its remaining steps edit nothing.
    void Close();
    /// TRUE from a button-down until its button-up or Close.
    BOOL Dragging() const { return state_ == State::Dragging ? TRUE : FALSE; }

private:
    enum class State { Idle, Dragging, Closed };
    std::string label_;
    State state_ = State::Idle;
    int controlId_ = 0;
    int target_ = 0;
};
