// The custom button: a push or check button drawn by the host, with a highlight colour for its
// pressed state and a drag-and-drop manager.
#include "host/ui/custom_control_base.h"

namespace {

class CustButtonObject final : public CustomControlObject, public ICustButton {
public:
    explicit CustButtonObject(HWND hwnd) : CustomControlObject(hwnd) {}

    HWND GetHwnd() override { return Hwnd(); }
    void Enable(BOOL onOff) override { EnableWindow(Hwnd(), onOff); }
    BOOL IsEnabled() override { return IsWindowEnabled(Hwnd()); }

    void SetType(CustButType type) override { type_ = type; }
    CustButType GetType() override { return type_; }
    void SetCheck(BOOL checked) override {
        if (!Hwnd()) return;
        checked_ = checked != FALSE;
        InvalidateRect(Hwnd(), nullptr, FALSE);
    }
    BOOL IsChecked() override { return checked_ ? TRUE : FALSE; }
    void SetHighlightColor(COLORREF color) override { highlight_ = color; }
    COLORREF GetHighlightColor() override { return highlight_; }
    void SetText(const TCHAR* text) override { SetWindowText(Hwnd(), text); }
    std::string GetText() override { return GetWindowTextString(Hwnd()); }
    void SetDADMgr(DADMgr* mgr) override { dadMgr_ = mgr; }
    DADMgr* GetDADMgr() override { return Hwnd() ? dadMgr_ : nullptr; }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == BM_CLICK) {
            if (!IsWindowEnabled(Hwnd())) return 0;
            // A check button shows its new state before its dialog hears of the click.
            if (type_ == CBT_CHECK) SetCheck(!checked_);
            NotifyParent(WM_COMMAND, BN_CLICKED, reinterpret_cast<LPARAM>(Hwnd()));
            return 0;
        }
        if (msg == BM_GETCHECK) return checked_ ? BST_CHECKED : BST_UNCHECKED;
        return DefWindowProc(Hwnd(), msg, wParam, lParam);
    }

private:
    CustButType type_ = CBT_PUSH;
    bool checked_ = false;
    COLORREF highlight_ = RGB(0, 0, 0);
    DADMgr* dadMgr_ = nullptr;
};

} // namespace

void RegisterCustButtonClass() {
    RegisterClass({CUSTBUTTONWINDOWCLASS, CustomControlProc<CustButtonObject>});
}

ICustButton* GetICustButton(HWND hCtrl) {
    return GetControlObject<CustButtonObject>(hCtrl);
}

void ReleaseICustButton(ICustButton* button) {
    if (button) static_cast<CustButtonObject*>(button)->ReleaseUse();
}
