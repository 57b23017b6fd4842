// What the host's custom controls share: an interface object per control window that outlives
// the window until every Get is released, and the way numbers are shown in edits.
#pragma once

#include "host/ui/custom_controls.h"

#include <string>

/// Base of the objects behind the custom-control interfaces. The window holds one use; each
/// Get adds one and each Release takes one away; the object goes with the last use. Once the
/// window is gone, `hwnd` is null and the operations do nothing.
class CustomControlObject {
public:
    virtual ~CustomControlObject() = default;
    HWND Hwnd() const { return hwnd_; }
    void AddUse();
    /// Takes away a use got through Get; a release of an object with no Get outstanding is a
    /// programming error reported through assert1 and otherwise ignored.
    void ReleaseUse();
    /// The control's window procedure hands every message here first.
    virtual LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

protected:
    explicit CustomControlObject(HWND hwnd) : hwnd_(hwnd) {}
    /// Sends `msg` to the control's dialog with the control id in the low word of wParam.
    void NotifyParent(UINT msg, WORD high, LPARAM lParam);
    int Id() const { return GetDlgCtrlID(hwnd_); }

private:
    friend struct CustomControlHolder;
    void WindowGone();
    void DropUse();

    HWND hwnd_;
    int uses_ = 1;
    int gets_ = 0;
};

/// The window class data that holds the control's object.
struct CustomControlHolder : WindowClassData {
    explicit CustomControlHolder(CustomControlObject* o) : object(o) {}
    ~CustomControlHolder() override { object->WindowGone(); }
    CustomControlObject* object;
};

/// The object of a control window of type T, or null.
template <class T>
T* FindControlObject(HWND hWnd) {
    auto* holder = IsWindow(hWnd) ? GetWindowClassData<CustomControlHolder>(hWnd) : nullptr;
    return holder ? dynamic_cast<T*>(holder->object) : nullptr;
}

/// Gives the window a new control object made by `make` (called with the window) on WM_CREATE,
/// and hands every other message to the object.
template <class T>
LRESULT CustomControlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SetWindowClassData(hWnd, std::make_unique<CustomControlHolder>(new T(hWnd)));
        return 0;
    }
    if (auto* object = FindControlObject<T>(hWnd)) return object->Handle(msg, wParam, lParam);
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

/// Gets the interface of control `hWnd` when it is a T; null otherwise.
template <class T>
T* GetControlObject(HWND hWnd) {
    T* object = FindControlObject<T>(hWnd);
    if (object) object->AddUse();
    return object;
}

/// `value` with at most `precision` decimals, trailing zeros dropped but one decimal kept:
/// "100.0", "0.5", "0.125".
std::string FormatFloat(float value, int precision = 3);
/// `text` read as a whole number (int) or a number (float), surrounding blanks allowed.
bool ParseInt(const std::string& text, int& value);
bool ParseFloat(const std::string& text, float& value);

/// Tells an edit which spinner it is linked to (the spinner's window in wParam), so that Enter
/// in the edit reaches the spinner.
inline constexpr UINT CCM_LINK_SPINNER = 0x06B0;

// Registration of each custom control class; InitCustomControls calls them.
void RegisterCustEditClass();
void RegisterCustButtonClass();
void RegisterSpinnerClass();
void RegisterColorSwatchClass();
