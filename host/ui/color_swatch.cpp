// The colour swatch: a colour the user changes in the host's colour picker, whose drags,
// release and cancel the swatch's dialog hears of.
#include "host/ui/custom_control_base.h"
#include "host/ui/input_messages.h"

namespace {

class ColorSwatchObject final : public CustomControlObject, public IColorSwatch {
public:
    explicit ColorSwatchObject(HWND hwnd) : CustomControlObject(hwnd) {}

    HWND GetHwnd() override { return Hwnd(); }
    void Enable(BOOL onOff) override { EnableWindow(Hwnd(), onOff); }
    BOOL IsEnabled() override { return IsWindowEnabled(Hwnd()); }

    COLORREF GetColor() override { return color_; }
    void SetColor(COLORREF color, int notify) override {
        if (!Hwnd()) return;
        color_ = color;
        InvalidateRect(Hwnd(), nullptr, FALSE);
        if (notify) Notify(CC_COLOR_CHANGE, 0);
    }
    void SetName(const TCHAR* name) override { name_ = name ? name : ""; }
    std::string GetName() override { return name_; }
    void Activate(int onOff) override { active_ = onOff != 0; }
    BOOL IsActive() override { return active_ ? TRUE : FALSE; }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case CSW_USER_PRESS:
            if (!IsWindowEnabled(Hwnd()) || picking_) return 0;
            picking_ = true;
            before_ = color_;
            Notify(CC_COLOR_BUTTONDOWN, 0);
            return 0;
        case CSW_USER_DRAG:
            if (!picking_) return 0;
            SetColor(static_cast<COLORREF>(wParam), TRUE);
            return 0;
        case CSW_USER_RELEASE:
            if (!picking_) return 0;
            picking_ = false;
            if (wParam) {
                Notify(CC_COLOR_CHANGE, 1);
                Notify(CC_COLOR_BUTTONUP, 1);
            } else {
                SetColor(before_, FALSE);
                Notify(CC_COLOR_BUTTONUP, 0);
            }
            return 0;
        default:
            return DefWindowProc(Hwnd(), msg, wParam, lParam);
        }
    }

private:
    void Notify(UINT msg, WORD high) {
        IColorSwatch* self = this;
        NotifyParent(msg, high, reinterpret_cast<LPARAM>(self));
    }

    COLORREF color_ = RGB(0, 0, 0);
    std::string name_;
    bool active_ = true;
    bool picking_ = false;
    COLORREF before_ = 0;
};

} // namespace

void RegisterColorSwatchClass() {
    RegisterClass({COLORSWATCHWINDOWCLASS, CustomControlProc<ColorSwatchObject>});
}

IColorSwatch* GetIColorSwatch(HWND hCtrl) {
    return GetControlObject<ColorSwatchObject>(hCtrl);
}

IColorSwatch* GetIColorSwatch(HWND hCtrl, COLORREF color, const TCHAR* name) {
    IColorSwatch* swatch = GetIColorSwatch(hCtrl);
    if (swatch) {
        swatch->SetColor(color, FALSE);
        swatch->SetName(name);
    }
    return swatch;
}

void ReleaseIColorSwatch(IColorSwatch* swatch) {
    if (swatch) static_cast<ColorSwatchObject*>(swatch)->ReleaseUse();
}
