#include "host/ui/panel_driver.h"

#include "host/core/hold.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/pick_mode_callback.h"
#include "host/ui/control_state.h"
#include "host/ui/user_input.h"

#include <algorithm>

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

PanelOutcome Refused(int line, std::string why) {
    return {false, line, std::move(why), std::nullopt};
}

PanelOutcome From(const UserAction& done, int line) {
    return done ? PanelOutcome{} : Refused(line, done.why);
}

/// Where a value given with a dialog's OK is typed: its first spinner with an edit, else its
/// first custom edit.
HWND ValueField(HWND dialog) {
    HWND edit = nullptr;
    for (const ControlState& c : GetDialogControlStates(dialog)) {
        if (c.kind == ControlKind::Spinner && c.editId) return c.hwnd;
        if (c.kind == ControlKind::Edit && !edit) edit = c.hwnd;
    }
    return edit;
}

} // namespace

PanelDriver::PanelDriver(RollupHost* panel) : panel_(panel) {
    previousDriver_ = SetModalDialogDriver([this](HWND dialog) { return AnswerDialog(dialog); });
}

PanelDriver::~PanelDriver() {
    LetGo();
    SetModalDialogDriver(std::move(previousDriver_));
}

std::optional<std::pair<int, int>> PanelDriver::Pressed() const {
    if (!pressed_ || !IsWindow(pressed_->control)) return std::nullopt;
    return std::pair{pressed_->id, pressed_->line};
}

void PanelDriver::LetGo() {
    if (pressed_ && IsWindow(pressed_->control)) ReleaseControl(pressed_->control, true);
    pressed_.reset();
}

PanelOutcome PanelDriver::Do(const ScriptedAction& step) {
    currentLine_ = step.line;
    answered_.clear();
    dialogFault_ = {};
    PanelOutcome outcome = DoAction(step.action, step.line);
    answered_.clear();
    // A dialog the action opened and that could not be answered is what went wrong, even when
    // the action itself went through once the host had closed the dialog.
    return dialogFault_ ? outcome : dialogFault_;
}

PanelOutcome PanelDriver::Finish() {
    if (answers_.empty()) return {};
    int line = answers_.front().line;
    answers_.clear();
    return Refused(line, "no dialog opened to take this answer (a dialog line goes before the "
                         "action that opens the dialog)");
}

PanelOutcome PanelDriver::DoAction(const PanelAction& a, int line) {
    // A page that went mid-drag took the drag with it (its panel closed the drag's undo).
    if (pressed_ && !IsWindow(pressed_->control)) pressed_.reset();
    switch (a.type) {
    case PanelActionType::Press:
    case PanelActionType::Drag:
    case PanelActionType::Release:
    case PanelActionType::ReleaseCancel:
        return DoDragPart(a, line);
    default:
        break;
    }
    // The mouse is down on the pressed control: nothing else can be done until it is let go.
    if (pressed_) {
        const std::string held = "control " + std::to_string(pressed_->id);
        const std::string id = std::to_string(pressed_->id);
        return Refused(line, held + " is pressed: release it (release " + id +
                                 " or release-cancel " + id + ") first");
    }
    IObjParam* ip = GetCOREInterface();
    switch (a.type) {
    case PanelActionType::Pick:
        return Pick(a.text, line);
    case PanelActionType::Edit:
        return Edit(a.text, line);
    case PanelActionType::DialogOk:
    case PanelActionType::DialogCancel:
        answers_.push_back({line, a.type == PanelActionType::DialogOk, a.text});
        return {};
    case PanelActionType::Time:
        ip->SetTime(a.time);
        PumpMessages();
        return {};
    case PanelActionType::Animate:
        ip->SetAnimateMode(a.on ? TRUE : FALSE);
        return {};
    case PanelActionType::Undo:
    case PanelActionType::Redo: {
        bool undo = a.type == PanelActionType::Undo;
        if (!(undo ? theHold.Undo() : theHold.Redo()))
            return Refused(line, undo ? "nothing to undo" : "nothing to redo");
        PumpMessages();
        return {};
    }
    default:
        break;
    }

    std::string why;
    HWND control = FindControl(a.id, why);
    if (!control) return Refused(line, why);
    switch (a.type) {
    case PanelActionType::Click:
        return From(Click(control), line);
    case PanelActionType::Type:
        return From(TypeText(control, a.text), line);
    case PanelActionType::Spin:
        return From(SpinTo(control, a.value), line);
    case PanelActionType::Color:
    case PanelActionType::ColorCancel:
        return From(DragColor(control, RGB(a.r, a.g, a.b), a.type == PanelActionType::Color), line);
    case PanelActionType::Choose:
        return From(ChooseLine(control, a.index), line);
    case PanelActionType::Scroll:
        return From(Scroll(control, a.scrollCode, a.pos), line);
    default:
        return Refused(line, "this action is not done to a control");
    }
}

PanelOutcome PanelDriver::DoDragPart(const PanelAction& a, int line) {
    const std::string name = "control " + std::to_string(a.id);
    if (a.type == PanelActionType::Press) {
        if (pressed_)
            return Refused(line, "control " + std::to_string(pressed_->id) +
                                     " is pressed already: release it first");
        std::string why;
        HWND control = FindControl(a.id, why);
        if (!control) return Refused(line, why);
        if (UserAction done = PressControl(control); !done) return Refused(line, done.why);
        pressed_ = PressedControl{control, a.id, line};
        return {};
    }
    if (!pressed_)
        return Refused(line, name + " is not pressed (press " + std::to_string(a.id) + " first)");
    if (pressed_->id != a.id)
        return Refused(line,
                       name + " is not pressed (control " + std::to_string(pressed_->id) + " is)");
    HWND control = pressed_->control;
    if (a.type == PanelActionType::Drag)
        return From(a.toColor ? DragSwatch(control, RGB(a.r, a.g, a.b))
                              : DragSpinner(control, a.value),
                    line);
    pressed_.reset();
    return From(ReleaseControl(control, a.type == PanelActionType::Release), line);
}

HWND PanelDriver::FindControl(int id, std::string& why) const {
    const std::string name = "control " + std::to_string(id);
    // GetDlgItem would find the first control without an id.
    if (id == IDC_STATIC) {
        why = "controls without an id cannot be named";
        return nullptr;
    }
    for (int i = 0; panel_ && i < panel_->NumRollupPages(); ++i) {
        const RollupPage* page = panel_->GetRollupPage(i);
        HWND control = GetDlgItem(page->hwnd, id);
        if (!control) continue;
        if (page->closed) {
            why = name + " is on the rolled-up page " + Quoted(page->title.str());
            return nullptr;
        }
        return control;
    }
    why = "no " + name + " in the panel";
    return nullptr;
}

PanelOutcome PanelDriver::Pick(const std::string& name, int line) {
    IObjParam* ip = GetCOREInterface();
    INode* node = ip->GetINodeByName(name.c_str());
    if (!node) return Refused(line, "no node named " + Quoted(name));
    PickModeCallback* mode = ip->GetCurPickMode();
    if (!mode) return Refused(line, "no pick mode is in force to pick " + Quoted(name));
    if (node->IsHidden()) return Refused(line, Quoted(name) + " is hidden");
    PickNodeCallback* filter = mode->GetFilter();
    const std::string notTaken = "the pick mode does not take " + Quoted(name);
    if (filter && !filter->Filter(node)) return Refused(line, notTaken);
    IPoint2 at;
    BOOL inView = FALSE;
    if (!ip->FindNodeClickPoint(node, at, filter, &inView))
        return Refused(line, Quoted(name) +
                                 (inView ? " lies under other nodes wherever it is drawn"
                                         : " is not in view") +
                                 " in the viewport");
    if (!ip->ClickInViewport(at)) return Refused(line, notTaken);
    PumpMessages();
    return {};
}

PanelOutcome PanelDriver::Edit(const std::string& name, int line) {
    IObjParam* ip = GetCOREInterface();
    INode* node = ip->GetINodeByName(name.c_str());
    if (!node) return Refused(line, "no node named " + Quoted(name));
    // As a click on it in select mode: it alone is selected, and the command panel edits it.
    ip->SelectNode(node);
    PumpMessages();
    return {};
}

BOOL PanelDriver::AnswerDialog(HWND dialog) {
    // After a fault the host closes what is open, as it does when nobody answers.
    if (!dialogFault_) return FALSE;
    const std::string title = Quoted(GetWindowTextString(dialog));
    auto given = std::find_if(answered_.begin(), answered_.end(),
                              [dialog](const auto& d) { return d.first == dialog; });
    if (given != answered_.end()) {
        dialogFault_ = Refused(given->second, "the dialog " + title + " stayed open after it");
        return FALSE;
    }
    if (answers_.empty()) {
        dialogFault_ = Refused(currentLine_, "this opened the dialog " + title +
                                                 ", which no dialog line before it answers");
        UnansweredDialog shown{GetWindowTextString(dialog), GetDialogControlStates(dialog),
                               std::nullopt};
        if (HWND field = ValueField(dialog)) shown.valueField = GetDlgCtrlID(field);
        dialogFault_.dialog = std::move(shown);
        return FALSE;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    answered_.emplace_back(dialog, answer.line);
    std::string why = GiveAnswer(dialog, answer);
    if (why.empty()) return TRUE;
    dialogFault_ = Refused(answer.line, why);
    return FALSE;
}

std::string PanelDriver::GiveAnswer(HWND dialog, const Answer& answer) {
    const std::string title = Quoted(GetWindowTextString(dialog));
    if (!answer.ok) {
        if (HWND cancel = GetDlgItem(dialog, IDCANCEL)) {
            UserAction done = Click(cancel);
            return done ? "" : "the dialog " + title + ": " + done.why;
        }
        // The close box, for a dialog without a Cancel button.
        PostMessage(dialog, WM_CLOSE, 0, 0);
        return "";
    }
    if (!answer.value.empty()) {
        HWND field = ValueField(dialog);
        if (!field)
            return "the dialog " + title + " has nothing to type " + Quoted(answer.value) + " into";
        if (UserAction typed = TypeText(field, answer.value); !typed)
            return "the dialog " + title + ": " + typed.why;
    }
    HWND ok = GetDlgItem(dialog, IDOK);
    if (!ok) return "the dialog " + title + " has no OK button";
    UserAction done = Click(ok);
    return done ? "" : "the dialog " + title + ": " + done.why;
}

PanelOutcome RunPanelScript(PanelDriver& driver, const PanelScript& script) {
    if (script.errorLine) return Refused(script.errorLine, script.error);
    for (const ScriptedAction& step : script.actions)
        if (PanelOutcome outcome = driver.Do(step); !outcome) {
            driver.Finish();
            driver.LetGo();
            return outcome;
        }
    PanelOutcome finished = driver.Finish();
    if (std::optional<std::pair<int, int>> held = driver.Pressed()) {
        driver.LetGo();
        const std::string id = std::to_string(held->first);
        return Refused(held->second, "control " + id + " is pressed and never released (release " +
                                         id + " or release-cancel " + id + ")");
    }
    return finished;
}
