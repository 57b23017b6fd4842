// The host's headless window system: windows as objects behind HWND, window classes with their
// procedures, synchronous and queued messages, and the Win32-style calls the panels make.
//
// There is no screen. Coordinates are dialog units throughout: a window's rectangle is what
// its template gave it, relative to its parent (a top-level window's relative to the desktop).
// Everything runs on the host's user-interface thread; nothing here takes a lock.
#pragma once

#include "host/library/plugin_api.h"
#include "host/ui/window_messages.h"

#include <memory>
#include <string>
#include <vector>

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    bool operator==(const RECT&) const = default;
};

struct POINT {
    LONG x = 0;
    LONG y = 0;
    bool operator==(const POINT&) const = default;
};

/// A window class's message procedure.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
    const TCHAR* className = nullptr;
    WNDPROC proc = nullptr;
};

/// State a window class keeps per window (a control's value, a combo box's lines); freed with
/// the window.
class WindowClassData {
public:
    virtual ~WindowClassData() = default;
};

/// Registers a window class by name; FALSE for a null name or procedure. Registering a name
/// again replaces its procedure for windows created afterwards.
BOOL RegisterClass(const WNDCLASS& wc);
BOOL IsClassRegistered(const TCHAR* className);

/// A window of class `className`; null when the class is unknown or `parent` is given but is
/// not a window. A child (WS_CHILD) joins its parent's children; any other window is owned by
/// `parent` and only GetParent tells of it. The class procedure gets WM_CREATE with
/// `createParam` as lParam; an answer of -1 destroys the window and gives null. `id` is the
/// control id of a child window.
HWND CreateWindowEx(DWORD exStyle, const TCHAR* className, const TCHAR* text, DWORD style, int x,
                    int y, int width, int height, HWND parent, int id, HINSTANCE instance,
                    void* createParam = nullptr);
/// Sends WM_DESTROY to the window and then to its children, depth first, and frees them all.
/// Messages still queued for them are dropped. FALSE when `hWnd` is not a window.
BOOL DestroyWindow(HWND hWnd);
/// TRUE while `hWnd` names a live window.
BOOL IsWindow(HWND hWnd);

/// The default handling of a message: text, show and enable state, painting.
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Messages.

/// Calls the window's procedure at once and returns its answer; 0 for a dead window.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/// Queues the message for the window; FALSE for a dead window. The host's pump delivers it.
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/// Delivers queued messages in the order they were posted, then WM_PAINT to every window
/// whose rectangle was invalidated (painting waits for an empty queue, as it does on Windows),
/// until nothing is left. Returns the number of messages delivered.
int PumpMessages();
/// Number of messages waiting in the queue (WM_PAINT not counted).
int NumQueuedMessages();

// Windows and their families.

/// The parent of a child window, the owner of any other.
HWND GetParent(HWND hWnd);
/// The child of `hDlg` with control id `id`, searched in creation order; null when none.
HWND GetDlgItem(HWND hDlg, int id);
int GetDlgCtrlID(HWND hWnd);
/// The children of `hWnd` in creation order (for dialogs, template order).
std::vector<HWND> GetChildWindows(HWND hWnd);
/// The window's class name; empty for a dead window.
std::string GetClassName(HWND hWnd);
/// The instance handle the window was created for (the module whose resources it shows).
HINSTANCE GetWindowInstance(HWND hWnd);

BOOL ShowWindow(HWND hWnd, int cmdShow);
/// TRUE when the window and all the parents it is a child of are shown.
BOOL IsWindowVisible(HWND hWnd);
/// Enables or disables the window; returns TRUE when it was disabled before.
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL IsWindowEnabled(HWND hWnd);

BOOL SetWindowText(HWND hWnd, const TCHAR* text);
/// Copies at most `count` - 1 characters and a terminator; returns the characters copied.
int GetWindowText(HWND hWnd, TCHAR* buffer, int count);
std::string GetWindowTextString(HWND hWnd);
BOOL SetDlgItemText(HWND hDlg, int id, const TCHAR* text);
int GetDlgItemText(HWND hDlg, int id, TCHAR* buffer, int count);

/// Sets a window data slot (GWL_USERDATA, GWL_STYLE, GWL_ID, or DWL_MSGRESULT of a dialog)
/// and returns its previous value; 0 for a dead window or an unknown slot.
LONG_PTR SetWindowLong(HWND hWnd, int index, LONG_PTR value);
LONG_PTR GetWindowLong(HWND hWnd, int index);

/// The window's rectangle relative to its parent.
BOOL GetWindowRect(HWND hWnd, RECT* rect);
/// The window's rectangle relative to the desktop (its ancestors' offsets added).
BOOL GetScreenRect(HWND hWnd, RECT* rect);
BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);
/// Places `hWnd` so its centre meets the centre of `hParent` (of the desktop origin when
/// `hParent` is null).
BOOL CenterWindow(HWND hWnd, HWND hParent);

/// Marks the window for repainting; the pump sends it one WM_PAINT however often it was
/// invalidated before. `rect` and `erase` do not narrow anything in this host.
BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
/// TRUE while a WM_PAINT is due to the window.
BOOL IsWindowInvalid(HWND hWnd);

// Scroll bars: `bar` is SB_CTL for a scroll-bar control, SB_VERT or SB_HORZ for a window's own.

/// Sets the range; the position is moved into it.
BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hWnd, int bar, int* minPos, int* maxPos);
/// Sets the position, clamped into the range; returns the previous position.
int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hWnd, int bar);

// For window classes.

/// Gives the window its class's state, replacing any it had.
void SetWindowClassData(HWND hWnd, std::unique_ptr<WindowClassData> data);
WindowClassData* GetWindowClassData(HWND hWnd);
template <class T>
T* GetWindowClassData(HWND hWnd) {
    return dynamic_cast<T*>(GetWindowClassData(hWnd));
}

/// Destroys every window and empties the queue; for tests.
void ResetWindowsForTests();
/// Number of live windows; for tests that check nothing is left behind.
int NumWindows();
