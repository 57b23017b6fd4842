#include "host/ui/window.h"

#include "host/ui/standard_controls.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>

namespace {

struct ScrollInfo {
    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;
    int id = 0;
    /// The parent of a child window (WS_CHILD), the owner of any other.
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
    std::vector<HWND> children;
    LONG_PTR userData = 0;
    LONG_PTR msgResult = 0;
    ScrollInfo scroll[3];
    bool invalid = false;
    bool destroying = false;
    std::unique_ptr<WindowClassData> classData;
};

struct Message {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Handles are numbers that are never reused, so a handle kept past its window's end names no
// window rather than another one. Windows are shared while a message to them is handled, so a
// window destroyed from its own procedure lives until the procedure returns.
struct WindowSystem {
    std::map<std::string, WNDPROC> classes;
    std::map<std::uintptr_t, std::shared_ptr<Window>> windows;
    std::uintptr_t nextHandle = 0x10000;
    std::deque<Message> queue;
};

WindowSystem& System() {
    // Never freed: windows may be destroyed by other objects' static teardown.
    static WindowSystem* system = nullptr;
    if (!system) {
        system = new WindowSystem;
        RegisterStandardControls();
    }
    return *system;
}

// A window being destroyed is still a window until its WM_DESTROY is over: its handlers read
// and change it as ever.
std::shared_ptr<Window> Find(HWND hWnd) {
    if (!hWnd) return nullptr;
    auto& windows = System().windows;
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(hWnd));
    return it == windows.end() ? nullptr : it->second;
}

ScrollInfo* Scroll(Window& w, int bar) {
    if (bar < SB_HORZ || bar > SB_CTL) return nullptr;
    return &w.scroll[bar];
}

void DestroyTree(const std::shared_ptr<Window>& w) {
    w->destroying = true;
    if (w->proc) w->proc(w->handle, WM_DESTROY, 0, 0);
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        if (auto c = Find(child)) DestroyTree(c);
    System().windows.erase(reinterpret_cast<std::uintptr_t>(w->handle));
}

} // namespace

BOOL RegisterClass(const WNDCLASS& wc) {
    if (!wc.className || !wc.proc) return FALSE;
    System().classes[wc.className] = wc.proc;
    return TRUE;
}

BOOL IsClassRegistered(const TCHAR* className) {
    return className && System().classes.count(className) ? TRUE : FALSE;
}

HWND CreateWindowEx(DWORD exStyle, const TCHAR* className, const TCHAR* text, DWORD style, int x,
                    int y, int width, int height, HWND parent, int id, HINSTANCE instance,
                    void* createParam) {
    WindowSystem& system = System();
    if (!className) return nullptr;
    auto cls = system.classes.find(className);
    if (cls == system.classes.end()) return nullptr;
    std::shared_ptr<Window> parentWindow;
    if (parent && (!(parentWindow = Find(parent)) || parentWindow->destroying)) return nullptr;

    auto w = std::make_shared<Window>();
    w->handle = reinterpret_cast<HWND>(system.nextHandle);
    system.nextHandle += 0x10;
    w->className = className;
    w->proc = cls->second;
    w->text = text ? text : "";
    w->style = style;
    w->exStyle = exStyle;
    w->rect = {x, y, x + width, y + height};
    w->id = id;
    w->parent = parent;
    w->instance = instance;
    system.windows[reinterpret_cast<std::uintptr_t>(w->handle)] = w;
    if (parentWindow && (style & WS_CHILD)) parentWindow->children.push_back(w->handle);
    if (w->proc(w->handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(createParam)) == -1) {
        DestroyWindow(w->handle);
        return nullptr;
    }
    return w->handle;
}

BOOL DestroyWindow(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w || w->destroying) return FALSE;
    if (auto parent = Find(w->parent)) std::erase(parent->children, hWnd);
    DestroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return Find(hWnd) ? TRUE : FALSE;
}

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return 0;
    switch (msg) {
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const TCHAR*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<TCHAR*>(lParam);
        if (!buffer || wParam == 0) return 0;
        std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(wParam) - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    default:
        return 0;
    }
}

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return 0;
    return w->proc(hWnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Find(hWnd)) return FALSE;
    System().queue.push_back({hWnd, msg, wParam, lParam});
    return TRUE;
}

int PumpMessages() {
    // A procedure that invalidates itself from its own WM_PAINT would never let the pump end.
    constexpr int MAX_MESSAGES = 1'000'000;
    WindowSystem& system = System();
    int delivered = 0;
    while (delivered < MAX_MESSAGES) {
        if (!system.queue.empty()) {
            Message m = system.queue.front();
            system.queue.pop_front();
            if (Find(m.hwnd)) {
                SendMessage(m.hwnd, m.msg, m.wParam, m.lParam);
                ++delivered;
            }
            continue;
        }
        HWND toPaint = nullptr;
        for (auto& [handle, w] : system.windows)
            if (w->invalid) {
                toPaint = w->handle;
                break;
            }
        if (!toPaint) break;
        Find(toPaint)->invalid = false;
        SendMessage(toPaint, WM_PAINT, 0, 0);
        ++delivered;
    }
    return delivered;
}

int NumQueuedMessages() {
    return static_cast<int>(System().queue.size());
}

HWND GetParent(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w ? w->parent : nullptr;
}

HWND GetDlgItem(HWND hDlg, int id) {
    std::shared_ptr<Window> w = Find(hDlg);
    if (!w) return nullptr;
    for (HWND child : w->children)
        if (auto c = Find(child); c && c->id == id) return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w ? w->id : 0;
}

std::vector<HWND> GetChildWindows(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return {};
    std::vector<HWND> live;
    for (HWND child : w->children)
        if (Find(child)) live.push_back(child);
    return live;
}

std::string GetClassName(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w ? w->className : std::string();
}

HINSTANCE GetWindowInstance(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w ? w->instance : nullptr;
}

BOOL ShowWindow(HWND hWnd, int cmdShow) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    BOOL show = cmdShow != SW_HIDE ? TRUE : FALSE;
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    if (show != wasVisible) SendMessage(hWnd, WM_SHOWWINDOW, static_cast<WPARAM>(show), 0);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
    if (!Find(hWnd)) return FALSE;
    for (std::shared_ptr<Window> w = Find(hWnd); w; w = Find(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD)) break;
    }
    return TRUE;
}

BOOL EnableWindow(HWND hWnd, BOOL enable) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if ((enable != FALSE) == (wasDisabled != FALSE))
        SendMessage(hWnd, WM_ENABLE, static_cast<WPARAM>(enable != FALSE), 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hWnd, const TCHAR* text) {
    if (!Find(hWnd)) return FALSE;
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND hWnd, TCHAR* buffer, int count) {
    if (!buffer || count <= 0) return 0;
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(count),
                                        reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWindowTextString(HWND hWnd) {
    auto length = SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(hWnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

BOOL SetDlgItemText(HWND hDlg, int id, const TCHAR* text) {
    return SetWindowText(GetDlgItem(hDlg, id), text);
}

int GetDlgItemText(HWND hDlg, int id, TCHAR* buffer, int count) {
    return GetWindowText(GetDlgItem(hDlg, id), buffer, count);
}

LONG_PTR SetWindowLong(HWND hWnd, int index, LONG_PTR value) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWL_USERDATA:
        old = w->userData;
        w->userData = value;
        break;
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        w->style = static_cast<DWORD>(value);
        break;
    case GWL_ID:
        old = w->id;
        w->id = static_cast<int>(value);
        break;
    case DWL_MSGRESULT:
        old = w->msgResult;
        w->msgResult = value;
        break;
    default:
        break;
    }
    return old;
}

LONG_PTR GetWindowLong(HWND hWnd, int index) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return 0;
    switch (index) {
    case GWL_USERDATA:
        return w->userData;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_ID:
        return w->id;
    case DWL_MSGRESULT:
        return w->msgResult;
    default:
        return 0;
    }
}

BOOL GetWindowRect(HWND hWnd, RECT* rect) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    return TRUE;
}

BOOL GetScreenRect(HWND hWnd, RECT* rect) {
    if (!GetWindowRect(hWnd, rect)) return FALSE;
    for (std::shared_ptr<Window> w = Find(hWnd); w && (w->style & WS_CHILD);) {
        w = Find(w->parent);
        if (!w) break;
        rect->left += w->rect.left;
        rect->right += w->rect.left;
        rect->top += w->rect.top;
        rect->bottom += w->rect.top;
    }
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return FALSE;
    w->rect = {x, y, x + width, y + height};
    if (repaint) InvalidateRect(hWnd, nullptr, FALSE);
    return TRUE;
}

BOOL CenterWindow(HWND hWnd, HWND hParent) {
    RECT r;
    if (!GetScreenRect(hWnd, &r)) return FALSE;
    LONG centreX = 0, centreY = 0;
    if (RECT p; hParent && GetScreenRect(hParent, &p)) {
        centreX = (p.left + p.right) / 2;
        centreY = (p.top + p.bottom) / 2;
    }
    // The new place is relative to the window's own parent.
    RECT own;
    GetWindowRect(hWnd, &own);
    LONG width = r.right - r.left, height = r.bottom - r.top;
    LONG offsetX = r.left - own.left, offsetY = r.top - own.top;
    return MoveWindow(hWnd, centreX - width / 2 - offsetX, centreY - height / 2 - offsetY, width,
                      height, TRUE);
}

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
    std::shared_ptr<Window> w = Find(hWnd);
    if (!w) return FALSE;
    w->invalid = true;
    return TRUE;
}

BOOL IsWindowInvalid(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w && w->invalid ? TRUE : FALSE;
}

BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw) {
    std::shared_ptr<Window> w = Find(hWnd);
    ScrollInfo* s = w ? Scroll(*w, bar) : nullptr;
    if (!s) return FALSE;
    s->minPos = minPos;
    s->maxPos = maxPos;
    s->pos = std::clamp(s->pos, minPos, std::max(minPos, maxPos));
    if (redraw) InvalidateRect(hWnd, nullptr, TRUE);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int bar, int* minPos, int* maxPos) {
    std::shared_ptr<Window> w = Find(hWnd);
    ScrollInfo* s = w ? Scroll(*w, bar) : nullptr;
    if (!s || !minPos || !maxPos) return FALSE;
    *minPos = s->minPos;
    *maxPos = s->maxPos;
    return TRUE;
}

int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw) {
    std::shared_ptr<Window> w = Find(hWnd);
    ScrollInfo* s = w ? Scroll(*w, bar) : nullptr;
    if (!s) return 0;
    int old = s->pos;
    // A range whose end lies below its start (fewer slots than a page) holds only its start.
    s->pos = std::clamp(pos, s->minPos, std::max(s->minPos, s->maxPos));
    if (redraw) InvalidateRect(hWnd, nullptr, TRUE);
    return old;
}

int GetScrollPos(HWND hWnd, int bar) {
    std::shared_ptr<Window> w = Find(hWnd);
    ScrollInfo* s = w ? Scroll(*w, bar) : nullptr;
    return s ? s->pos : 0;
}

void SetWindowClassData(HWND hWnd, std::unique_ptr<WindowClassData> data) {
    if (std::shared_ptr<Window> w = Find(hWnd)) w->classData = std::move(data);
}

WindowClassData* GetWindowClassData(HWND hWnd) {
    std::shared_ptr<Window> w = Find(hWnd);
    return w ? w->classData.get() : nullptr;
}

void ResetWindowsForTests() {
    WindowSystem& system = System();
    system.queue.clear();
    while (!system.windows.empty()) {
        // Top-level windows first; each takes its children with it.
        HWND top = nullptr;
        for (auto& [handle, w] : system.windows)
            if (!Find(w->parent)) {
                top = w->handle;
                break;
            }
        if (!top) top = system.windows.begin()->second->handle;
        if (!DestroyWindow(top)) system.windows.erase(reinterpret_cast<std::uintptr_t>(top));
    }
}

int NumWindows() {
    return static_cast<int>(System().windows.size());
}
