#include "host/ui/user_input.h"

#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/input_messages.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::string Name(HWND control) {
    int id = GetDlgCtrlID(control);
    return id == IDC_STATIC ? std::string("the control without an id")
                            : "control " + std::to_string(id);
}

// A person can reach a control only when it is shown and neither it nor a window it sits in is
// disabled (a modal dialog disables the panel behind it).
UserAction Reachable(HWND control) {
    if (!IsWindow(control)) return UserAction::Refused("no such control");
    if (!IsWindowVisible(control)) return UserAction::Refused(Name(control) + " is hidden");
    for (HWND w = control; w; w = GetParent(w)) {
        if (!IsWindowEnabled(w))
            return UserAction::Refused(Name(control) +
                                       (w == control ? " is disabled" : " is behind a dialog"));
        if (!(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & WS_CHILD)) break;
    }
    return {};
}

std::string WithArticle(const std::string& noun) {
    return (noun.find_first_of("aeiou") == 0 ? "an " : "a ") + noun;
}

UserAction ReachableOfKind(HWND control, std::initializer_list<ControlKind> kinds,
                           const char* wanted) {
    if (UserAction reach = Reachable(control); !reach) return reach;
    ControlKind kind = GetControlKind(control);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        return UserAction::Refused(Name(control) + " is " + WithArticle(ControlKindName(kind)) +
                                   ", not " + wanted);
    return {};
}

UserAction PostAndPump(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessage(control, msg, wParam, lParam);
    PumpMessages();
    return {};
}

BYTE Between(BYTE from, BYTE to, float k) {
    return static_cast<BYTE>(std::lround(from + (to - from) * k));
}

} // namespace

UserAction Click(HWND control) {
    UserAction ok = ReachableOfKind(
        control,
        {ControlKind::Button, ControlKind::Check, ControlKind::Radio, ControlKind::CustButton},
        "a button");
    if (!ok) return ok;
    return PostAndPump(control, BM_CLICK, 0, 0);
}

UserAction TypeText(HWND control, const std::string& text) {
    UserAction ok = ReachableOfKind(control, {ControlKind::Edit, ControlKind::Spinner}, "an edit");
    if (!ok) return ok;
    HWND edit = control;
    if (GetControlKind(control) == ControlKind::Spinner) {
        ISpinnerControl* spin = GetISpinner(control);
        edit = spin->GetEdit();
        ReleaseISpinner(spin);
        if (!edit) return UserAction::Refused(Name(control) + " has no edit to type into");
        if (UserAction reach = Reachable(edit); !reach) return reach;
    }
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            return UserAction::Refused("text to type holds a control character");
    PostMessage(edit, EM_SETSEL, 0, -1);
    for (char c : text) PostMessage(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
    return PostAndPump(edit, WM_CHAR, '\r', 0);
}

namespace {

UserAction Spin(HWND spinner, float value, bool keep) {
    UserAction ok = ReachableOfKind(spinner, {ControlKind::Spinner}, "a spinner");
    if (!ok) return ok;
    if (!std::isfinite(value)) return UserAction::Refused("a spinner value must be a number");
    ISpinnerControl* spin = GetISpinner(spinner);
    float from = spin->GetFVal();
    ReleaseISpinner(spin);
    // The pointer passes a few places on its way, as a hand drags.
    std::array<float, 4> steps;
    for (std::size_t k = 0; k < steps.size(); ++k)
        steps[k] = from + (value - from) * static_cast<float>(k + 1) / steps.size();
    steps.back() = value;
    PostMessage(spinner, SPN_USER_PRESS, 0, 0);
    for (const float& step : steps)
        PostMessage(spinner, SPN_USER_DRAG, 0, reinterpret_cast<LPARAM>(&step));
    return PostAndPump(spinner, SPN_USER_RELEASE, keep ? TRUE : FALSE, 0);
}

} // namespace

UserAction SpinTo(HWND spinner, float value) {
    return Spin(spinner, value, true);
}

UserAction SpinAndCancel(HWND spinner, float value) {
    return Spin(spinner, value, false);
}

UserAction DragColor(HWND swatch, COLORREF color, bool keep) {
    UserAction ok = ReachableOfKind(swatch, {ControlKind::Swatch}, "a colour swatch");
    if (!ok) return ok;
    IColorSwatch* sw = GetIColorSwatch(swatch);
    COLORREF from = sw->GetColor();
    ReleaseIColorSwatch(sw);
    PostMessage(swatch, CSW_USER_PRESS, 0, 0);
    for (float k : {0.5f, 1.0f}) {
        COLORREF c = RGB(Between(GetRValue(from), GetRValue(color), k),
                         Between(GetGValue(from), GetGValue(color), k),
                         Between(GetBValue(from), GetBValue(color), k));
        PostMessage(swatch, CSW_USER_DRAG, c, 0);
    }
    return PostAndPump(swatch, CSW_USER_RELEASE, keep ? TRUE : FALSE, 0);
}

namespace {

constexpr std::initializer_list<ControlKind> DRAGGED_KINDS = {ControlKind::Spinner,
                                                              ControlKind::Swatch};

/// A control the mouse holds: it need not be reachable, only there and of the kind.
UserAction Held(HWND control, std::initializer_list<ControlKind> kinds, const char* wanted) {
    if (!IsWindow(control)) return UserAction::Refused("the control pressed is gone");
    ControlKind kind = GetControlKind(control);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        return UserAction::Refused(Name(control) + " is " + WithArticle(ControlKindName(kind)) +
                                   ", not " + wanted);
    return {};
}

} // namespace

UserAction PressControl(HWND control) {
    UserAction ok = ReachableOfKind(control, DRAGGED_KINDS, "a spinner or a colour swatch");
    if (!ok) return ok;
    bool spinner = GetControlKind(control) == ControlKind::Spinner;
    return PostAndPump(control, spinner ? SPN_USER_PRESS : CSW_USER_PRESS, 0, 0);
}

UserAction DragSpinner(HWND spinner, float value) {
    UserAction ok = Held(spinner, {ControlKind::Spinner}, "a spinner");
    if (!ok) return ok;
    if (!std::isfinite(value)) return UserAction::Refused("a spinner value must be a number");
    // Pumped before returning: the message points at `value`.
    return PostAndPump(spinner, SPN_USER_DRAG, 0, reinterpret_cast<LPARAM>(&value));
}

UserAction DragSwatch(HWND swatch, COLORREF color) {
    UserAction ok = Held(swatch, {ControlKind::Swatch}, "a colour swatch");
    if (!ok) return ok;
    return PostAndPump(swatch, CSW_USER_DRAG, color, 0);
}

UserAction ReleaseControl(HWND control, bool keep) {
    UserAction ok = Held(control, DRAGGED_KINDS, "a spinner or a colour swatch");
    if (!ok) return ok;
    bool spinner = GetControlKind(control) == ControlKind::Spinner;
    return PostAndPump(control, spinner ? SPN_USER_RELEASE : CSW_USER_RELEASE, keep ? TRUE : FALSE,
                       0);
}

UserAction ChooseLine(HWND combo, int index) {
    UserAction ok = ReachableOfKind(combo, {ControlKind::Combo}, "a combo box");
    if (!ok) return ok;
    auto count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    if (index < 0 || index >= count)
        return UserAction::Refused(Name(combo) + " has " + std::to_string(count) +
                                   (count == 1 ? " line" : " lines") + ", no line " +
                                   std::to_string(index));
    return PostAndPump(combo, CB_USER_CHOOSE, static_cast<WPARAM>(index), 0);
}

UserAction Scroll(HWND scrollBar, WORD code, int pos) {
    UserAction ok = ReachableOfKind(scrollBar, {ControlKind::ScrollBar}, "a scroll bar");
    if (!ok) return ok;
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        // The thumb cannot be dragged past the ends of the bar.
        int low = 0, high = 0;
        GetScrollRange(scrollBar, SB_CTL, &low, &high);
        pos = std::clamp(pos, low, std::max(low, high));
        auto word = static_cast<LPARAM>(static_cast<WORD>(static_cast<short>(pos)));
        PostMessage(scrollBar, SBM_USER_SCROLL, SB_THUMBTRACK, word);
        PostMessage(scrollBar, SBM_USER_SCROLL, SB_THUMBPOSITION, word);
    } else if (code <= SB_PAGEDOWN) {
        PostMessage(scrollBar, SBM_USER_SCROLL, code, 0);
    } else {
        return UserAction::Refused("no such way to scroll");
    }
    return PostAndPump(scrollBar, SBM_USER_SCROLL, SB_ENDSCROLL, 0);
}

UserAction DragAndDrop(HWND from, HWND to) {
    for (HWND control : {from, to})
        if (UserAction ok = ReachableOfKind(control, {ControlKind::CustButton}, "a custom button");
            !ok)
            return ok;
    ICustButton* source = GetICustButton(from);
    ICustButton* target = GetICustButton(to);
    DADMgr* sourceMgr = source->GetDADMgr();
    DADMgr* targetMgr = target->GetDADMgr();
    ReleaseICustButton(source);
    ReleaseICustButton(target);
    POINT p;
    SClass_ID type = sourceMgr ? sourceMgr->GetDragType(from, p) : 0;
    if (!type) return UserAction::Refused("nothing can be dragged from " + Name(from));
    ReferenceTarget* dragged = sourceMgr->GetInstance(from, p, type);
    if (!targetMgr || !targetMgr->OkToDrop(dragged, from, to, p, type))
        return UserAction::Refused(Name(to) + " does not take what is dragged from " + Name(from));
    targetMgr->Drop(dragged, to, p, type);
    PumpMessages();
    return {};
}
