#include "host/ui/control_drag_undo.h"

#include "host/core/hold.h"

#include <utility>

ControlDragUndo::ControlDragUndo(std::string label) : label_(std::move(label)) {}

ControlDragUndo::~ControlDragUndo() {
    Close();
}

void ControlDragUndo::ButtonDown(int controlId, int target) {
    Close();
    theHold.Begin();
    state_ = State::Dragging;
    controlId_ = controlId;
    target_ = target;
}

std::optional<int> ControlDragUndo::Target(int controlId, int current) const {
    if (state_ == State::Idle || controlId != controlId_) return current;
    if (state_ == State::Closed) return std::nullopt;
    return target_;
}

void ControlDragUndo::ButtonUp(BOOL keep) {
    if (state_ == State::Dragging) {
        if (keep)
            theHold.Accept(label_.c_str());
        else
            theHold.Cancel();
    }
    state_ = State::Idle;
}

void ControlDragUndo::Close() {
    if (state_ != State::Dragging) return;
    theHold.Accept(label_.c_str());
    state_ = State::Closed;
}
