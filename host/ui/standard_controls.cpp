#include "host/ui/standard_controls.h"

#include "host/ui/dialog_resource.h"
#include "host/ui/input_messages.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

DWORD Style(HWND hWnd) {
    return static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE));
}

void NotifyParent(HWND hWnd, WORD code) {
    SendMessage(GetParent(hWnd), WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hWnd)), code),
                reinterpret_cast<LPARAM>(hWnd));
}

// Statics.

struct StaticData : WindowClassData {
    int bitmapId = -1;
    bool loaded = false;
    Bitmap bitmap;
};

int BitmapIdOf(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') return -1;
    int id = -1;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id >= 0 ? id : -1;
}

LRESULT StaticProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE && (Style(hWnd) & SS_TYPEMASK) == SS_BITMAP) {
        auto data = std::make_unique<StaticData>();
        data->bitmapId = BitmapIdOf(GetWindowTextString(hWnd));
        if (data->bitmapId >= 0)
            data->loaded =
                LoadBitmapResource(GetWindowInstance(hWnd), data->bitmapId, data->bitmap) != FALSE;
        SetWindowClassData(hWnd, std::move(data));
        return 0;
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

// Buttons.

struct ButtonData : WindowClassData {
    bool checked = false;
};

DWORD ButtonType(HWND hWnd) {
    return Style(hWnd) & BS_TYPEMASK;
}

bool IsRadio(HWND hWnd) {
    if (GetClassName(hWnd) != WC_BUTTON) return false;
    DWORD type = ButtonType(hWnd);
    return type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON;
}

void Check(HWND hWnd, bool checked) {
    if (auto* data = GetWindowClassData<ButtonData>(hWnd)) {
        if (data->checked != checked) InvalidateRect(hWnd, nullptr, FALSE);
        data->checked = checked;
    }
}

// What a mouse click does to a button, before its dialog hears of it.
void Click(HWND hWnd) {
    switch (ButtonType(hWnd)) {
    case BS_GROUPBOX:
        return;
    case BS_AUTOCHECKBOX:
        if (auto* data = GetWindowClassData<ButtonData>(hWnd)) Check(hWnd, !data->checked);
        break;
    case BS_AUTORADIOBUTTON:
        for (HWND other : GetRadioGroup(hWnd))
            if (other != hWnd && ButtonType(other) == BS_AUTORADIOBUTTON) Check(other, false);
        Check(hWnd, true);
        break;
    default:
        break;
    }
    NotifyParent(hWnd, BN_CLICKED);
}

LRESULT ButtonProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        SetWindowClassData(hWnd, std::make_unique<ButtonData>());
        return 0;
    case BM_GETCHECK: {
        auto* data = GetWindowClassData<ButtonData>(hWnd);
        return data && data->checked ? BST_CHECKED : BST_UNCHECKED;
    }
    case BM_SETCHECK:
        if (ButtonType(hWnd) != BS_GROUPBOX) Check(hWnd, wParam == BST_CHECKED);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hWnd)) Click(hWnd);
        return 0;
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}

// Combo boxes.

struct ComboData : WindowClassData {
    std::vector<std::string> lines;
    int selected = -1;
};

LRESULT ComboProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SetWindowClassData(hWnd, std::make_unique<ComboData>());
        return 0;
    }
    auto* data = GetWindowClassData<ComboData>(hWnd);
    if (!data) return DefWindowProc(hWnd, msg, wParam, lParam);
    auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    bool inRange = index >= 0 && index < static_cast<int>(data->lines.size());
    switch (msg) {
    case CB_ADDSTRING:
        data->lines.emplace_back(lParam ? reinterpret_cast<const TCHAR*>(lParam) : "");
        InvalidateRect(hWnd, nullptr, FALSE);
        return static_cast<LRESULT>(data->lines.size() - 1);
    case CB_RESETCONTENT:
        data->lines.clear();
        data->selected = -1;
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case CB_SETCURSEL:
        // An index outside the list clears the selection, and says so.
        data->selected = inRange ? index : -1;
        InvalidateRect(hWnd, nullptr, FALSE);
        return inRange ? index : CB_ERR;
    case CB_GETCURSEL:
        return data->selected;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(data->lines.size());
    case CB_GETLBTEXTLEN:
        return inRange ? static_cast<LRESULT>(data->lines[static_cast<std::size_t>(index)].size())
                       : CB_ERR;
    case CB_USER_CHOOSE:
        if (!inRange) return CB_ERR;
        data->selected = index;
        InvalidateRect(hWnd, nullptr, FALSE);
        NotifyParent(hWnd, CBN_SELCHANGE);
        return index;
    case CB_GETLBTEXT: {
        auto* buffer = reinterpret_cast<TCHAR*>(lParam);
        if (!inRange || !buffer) return CB_ERR;
        const std::string& line = data->lines[static_cast<std::size_t>(index)];
        std::memcpy(buffer, line.c_str(), line.size() + 1);
        return static_cast<LRESULT>(line.size());
    }
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}

// Scroll bars keep their range and position in the window's SB_CTL bar; using one tells its
// dialog, which moves the thumb if it wants to.
LRESULT ScrollBarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == SBM_USER_SCROLL) {
        SendMessage(GetParent(hWnd), WM_VSCROLL,
                    MAKEWPARAM(static_cast<WORD>(wParam), static_cast<WORD>(lParam)),
                    reinterpret_cast<LPARAM>(hWnd));
        return 0;
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

} // namespace

void RegisterStandardControls() {
    RegisterClass({WC_STATIC, StaticProc});
    RegisterClass({WC_BUTTON, ButtonProc});
    RegisterClass({WC_COMBOBOX, ComboProc});
    RegisterClass({WC_SCROLLBAR, ScrollBarProc});
}

std::vector<HWND> GetRadioGroup(HWND radio) {
    if (!IsRadio(radio)) return {};
    std::vector<HWND> siblings = GetChildWindows(GetParent(radio));
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at] != radio) ++at;
    if (at == siblings.size()) return {radio};
    std::size_t first = at;
    while (first > 0 && !(Style(siblings[first]) & WS_GROUP)) --first;
    std::vector<HWND> group;
    for (std::size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (Style(siblings[i]) & WS_GROUP)) break;
        if (IsRadio(siblings[i])) group.push_back(siblings[i]);
    }
    return group;
}

const Bitmap* GetStaticBitmap(HWND hWnd) {
    auto* data = GetWindowClassData<StaticData>(hWnd);
    return data && data->loaded ? &data->bitmap : nullptr;
}

int GetStaticBitmapId(HWND hWnd) {
    auto* data = GetWindowClassData<StaticData>(hWnd);
    return data ? data->bitmapId : -1;
}
