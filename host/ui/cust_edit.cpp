// The custom edit: a one-line text field that tells its dialog of every typed change and of
// Enter, and passes Enter on to the spinner it is linked to.
#include "host/ui/custom_control_base.h"
#include "host/ui/input_messages.h"

#include <cstring>

namespace {

class CustEditObject final : public CustomControlObject, public ICustEdit {
public:
    explicit CustEditObject(HWND hwnd) : CustomControlObject(hwnd) {}

    HWND GetHwnd() override { return Hwnd(); }
    void Enable(BOOL onOff) override { EnableWindow(Hwnd(), onOff); }
    BOOL IsEnabled() override { return IsWindowEnabled(Hwnd()); }

    void GetText(TCHAR* text, int count) override { GetWindowText(Hwnd(), text, count); }
    std::string GetText() override { return GetWindowTextString(Hwnd()); }
    int GetTextLength() override { return static_cast<int>(GetText().size()); }
    void SetText(const TCHAR* text) override { SetWindowText(Hwnd(), text); }
    void SetText(int value) override { SetText(std::to_string(value).c_str()); }
    void SetText(float value, int precision) override {
        SetText(FormatFloat(value, precision).c_str());
    }
    int GetInt(BOOL* valid) override {
        int value = 0;
        bool ok = ParseInt(GetText(), value);
        if (valid) *valid = ok ? TRUE : FALSE;
        return ok ? value : 0;
    }
    float GetFloat(BOOL* valid) override {
        float value = 0.0f;
        bool ok = ParseFloat(GetText(), value);
        if (valid) *valid = ok ? TRUE : FALSE;
        return ok ? value : 0.0f;
    }
    void SetLeading(int lead) override { leading_ = lead; }
    int GetLeading() override { return leading_; }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case CCM_LINK_SPINNER:
            spinner_ = reinterpret_cast<HWND>(wParam);
            return 0;
        case EM_SETSEL:
            replaceAll_ = true;
            return 0;
        case WM_CHAR:
            if (IsWindowEnabled(Hwnd())) Type(static_cast<char>(wParam));
            return 0;
        default:
            return DefWindowProc(Hwnd(), msg, wParam, lParam);
        }
    }

private:
    void Type(char c) {
        HWND self = Hwnd();
        if (c == '\r') {
            replaceAll_ = false;
            if (IsWindow(spinner_)) SendMessage(spinner_, SPN_EDIT_ENTER, 0, 0);
            if (Hwnd())
                SendMessage(GetParent(self), WM_CUSTEDIT_ENTER, static_cast<WPARAM>(Id()),
                            reinterpret_cast<LPARAM>(self));
            return;
        }
        std::string text = replaceAll_ ? std::string() : GetText();
        replaceAll_ = false;
        if (c == '\b') {
            if (!text.empty()) text.pop_back();
        } else {
            text += c;
        }
        SetWindowText(self, text.c_str());
        NotifyParent(WM_COMMAND, EN_CHANGE, reinterpret_cast<LPARAM>(self));
    }

    int leading_ = 0;
    bool replaceAll_ = false;
    HWND spinner_ = nullptr;
};

} // namespace

void RegisterCustEditClass() {
    RegisterClass({CUSTEDITWINDOWCLASS, CustomControlProc<CustEditObject>});
}

ICustEdit* GetICustEdit(HWND hCtrl) {
    return GetControlObject<CustEditObject>(hCtrl);
}

void ReleaseICustEdit(ICustEdit* edit) {
    if (edit) static_cast<CustEditObject*>(edit)->ReleaseUse();
}
