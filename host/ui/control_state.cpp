#include "host/ui/control_state.h"

#include "host/ui/custom_controls.h"
#include "host/ui/standard_controls.h"

#include <cstring>

namespace {

DWORD Style(HWND hWnd) {
    return static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE));
}

ControlKind ButtonKind(DWORD style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return ControlKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return ControlKind::Radio;
    case BS_GROUPBOX:
        return ControlKind::Group;
    default:
        return ControlKind::Button;
    }
}

DialogRect ToDialogRect(const RECT& r) {
    return {static_cast<short>(r.left), static_cast<short>(r.top),
            static_cast<short>(r.right - r.left), static_cast<short>(r.bottom - r.top)};
}

void FillCombo(HWND hWnd, ControlState& s) {
    auto count = SendMessage(hWnd, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        auto length = SendMessage(hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string line(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
        SendMessage(hWnd, CB_GETLBTEXT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(line.data()));
        line.resize(std::strlen(line.c_str()));
        s.lines.push_back(std::move(line));
    }
    s.selected = static_cast<int>(SendMessage(hWnd, CB_GETCURSEL, 0, 0));
}

void FillCustom(HWND hWnd, ControlState& s) {
    switch (s.kind) {
    case ControlKind::Edit:
        if (ICustEdit* edit = GetICustEdit(hWnd)) {
            s.leading = edit->GetLeading();
            ReleaseICustEdit(edit);
        }
        break;
    case ControlKind::CustButton:
        if (ICustButton* button = GetICustButton(hWnd)) {
            s.checked = button->IsChecked() != FALSE;
            s.checkType = button->GetType() == CBT_CHECK;
            s.highlight = button->GetHighlightColor();
            ReleaseICustButton(button);
        }
        break;
    case ControlKind::Spinner:
        if (ISpinnerControl* spin = GetISpinner(hWnd)) {
            s.value = spin->GetFVal();
            s.minValue = spin->GetMin();
            s.maxValue = spin->GetMax();
            EditSpinnerType type = spin->GetEditType();
            s.integer = type == EDITTYPE_INT || type == EDITTYPE_POS_INT;
            if (HWND edit = spin->GetEdit()) s.editId = GetDlgCtrlID(edit);
            ReleaseISpinner(spin);
        }
        break;
    case ControlKind::Swatch:
        if (IColorSwatch* swatch = GetIColorSwatch(hWnd)) {
            s.color = swatch->GetColor();
            s.pickerTitle = swatch->GetName();
            ReleaseIColorSwatch(swatch);
        }
        break;
    default:
        break;
    }
}

} // namespace

const char* ControlKindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Static:
        return "static";
    case ControlKind::Button:
        return "button";
    case ControlKind::Check:
        return "check";
    case ControlKind::Radio:
        return "radio";
    case ControlKind::Group:
        return "group";
    case ControlKind::Combo:
        return "combo";
    case ControlKind::ScrollBar:
        return "scrollbar";
    case ControlKind::Bitmap:
        return "bitmap";
    case ControlKind::Edit:
        return "edit";
    case ControlKind::CustButton:
        return "custbutton";
    case ControlKind::Spinner:
        return "spinner";
    case ControlKind::Swatch:
        return "swatch";
    case ControlKind::Other:
        break;
    }
    return "other";
}

std::ostream& operator<<(std::ostream& os, ControlKind kind) {
    return os << ControlKindName(kind);
}

std::ostream& operator<<(std::ostream& os, const ControlState& s) {
    os << s.kind << " ";
    if (s.id)
        os << *s.id;
    else
        os << "(no id)";
    os << " " << s.rect << " \"" << s.text << "\"" << (s.visible ? "" : " hidden")
       << (s.enabled ? "" : " disabled");
    if (s.checked) os << " checked";
    if (s.kind == ControlKind::Spinner) os << " value " << s.value;
    if (s.kind == ControlKind::Combo)
        os << " " << s.lines.size() << " lines, selected " << s.selected;
    if (s.kind == ControlKind::ScrollBar)
        os << " range " << s.rangeMin << ".." << s.rangeMax << " pos " << s.pos;
    return os;
}

ControlKind GetControlKind(HWND hWnd) {
    std::string cls = GetClassName(hWnd);
    DWORD style = Style(hWnd);
    if (cls == WC_STATIC)
        return (style & SS_TYPEMASK) == SS_BITMAP ? ControlKind::Bitmap : ControlKind::Static;
    if (cls == WC_BUTTON) return ButtonKind(style);
    if (cls == WC_COMBOBOX) return ControlKind::Combo;
    if (cls == WC_SCROLLBAR) return ControlKind::ScrollBar;
    if (cls == CUSTEDITWINDOWCLASS) return ControlKind::Edit;
    if (cls == CUSTBUTTONWINDOWCLASS) return ControlKind::CustButton;
    if (cls == SPINNERWINDOWCLASS) return ControlKind::Spinner;
    if (cls == COLORSWATCHWINDOWCLASS) return ControlKind::Swatch;
    return ControlKind::Other;
}

ControlState GetControlState(HWND hWnd) {
    ControlState s;
    if (!IsWindow(hWnd)) return s;
    s.hwnd = hWnd;
    s.kind = GetControlKind(hWnd);
    int id = GetDlgCtrlID(hWnd);
    if (id != IDC_STATIC) s.id = id;
    RECT r;
    GetWindowRect(hWnd, &r);
    s.rect = ToDialogRect(r);
    s.text = GetWindowTextString(hWnd);
    s.visible = IsWindowVisible(hWnd) != FALSE;
    s.enabled = IsWindowEnabled(hWnd) != FALSE;
    DWORD style = Style(hWnd);
    switch (s.kind) {
    case ControlKind::Static:
        s.align = (style & SS_TYPEMASK) == SS_CENTER  ? TextAlign::Centre
                  : (style & SS_TYPEMASK) == SS_RIGHT ? TextAlign::Right
                                                      : TextAlign::Left;
        s.sunken = (style & SS_SUNKEN) != 0;
        break;
    case ControlKind::Bitmap:
        if (GetStaticBitmap(hWnd)) s.bitmapId = GetStaticBitmapId(hWnd);
        break;
    case ControlKind::Button:
        s.isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        break;
    case ControlKind::Check:
    case ControlKind::Radio:
        s.checked = SendMessage(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
        s.groupStart = (style & WS_GROUP) != 0;
        break;
    case ControlKind::Combo:
        FillCombo(hWnd, s);
        break;
    case ControlKind::ScrollBar:
        GetScrollRange(hWnd, SB_CTL, &s.rangeMin, &s.rangeMax);
        s.pos = GetScrollPos(hWnd, SB_CTL);
        break;
    default:
        FillCustom(hWnd, s);
        break;
    }
    return s;
}

std::vector<ControlState> GetDialogControlStates(HWND hDlg) {
    std::vector<ControlState> states;
    for (HWND child : GetChildWindows(hDlg)) states.push_back(GetControlState(child));
    return states;
}

const Bitmap* GetControlBitmap(HWND hWnd) {
    return GetStaticBitmap(hWnd);
}
