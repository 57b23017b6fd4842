// The spinner: a value within limits, changed by dragging its arrows or by typing into the edit
// it is linked to, and shown in that edit.
#include "host/ui/custom_control_base.h"
#include "host/ui/input_messages.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsIntegerType(EditSpinnerType type) {
    return type == EDITTYPE_INT || type == EDITTYPE_POS_INT;
}

class SpinnerObject final : public CustomControlObject, public ISpinnerControl {
public:
    explicit SpinnerObject(HWND hwnd) : CustomControlObject(hwnd) {}

    HWND GetHwnd() override { return Hwnd(); }
    void Enable(BOOL onOff) override { EnableWindow(Hwnd(), onOff); }
    BOOL IsEnabled() override { return IsWindowEnabled(Hwnd()); }

    float GetFVal() override { return value_; }
    int GetIVal() override { return static_cast<int>(std::lround(value_)); }
    void SetValue(float value, int notify) override {
        if (!Hwnd()) return;
        value_ = Limited(value);
        Show();
        if (notify) NotifyChange(FALSE);
    }
    void SetValue(int value, int notify) override { SetValue(static_cast<float>(value), notify); }
    void SetLimits(float minValue, float maxValue, int limitCurValue) override {
        min_ = minValue;
        max_ = maxValue;
        if (limitCurValue) {
            value_ = Limited(value_);
            Show();
        }
    }
    void SetLimits(int minValue, int maxValue, int limitCurValue) override {
        SetLimits(static_cast<float>(minValue), static_cast<float>(maxValue), limitCurValue);
    }
    float GetMin() override { return min_; }
    float GetMax() override { return max_; }
    void SetScale(float scale) override {
        scale_ = scale;
        autoScale_ = scale == SPIN_AUTOSCALE;
    }
    float GetScale() override { return scale_; }
    void SetAutoScale(BOOL on) override {
        autoScale_ = on != FALSE;
        if (autoScale_) scale_ = SPIN_AUTOSCALE;
    }
    BOOL GetAutoScale() override { return autoScale_ ? TRUE : FALSE; }
    void LinkToEdit(HWND hEdit, EditSpinnerType type) override {
        if (!Hwnd()) return;
        edit_ = hEdit;
        type_ = type;
        SendMessage(hEdit, CCM_LINK_SPINNER, reinterpret_cast<WPARAM>(Hwnd()), 0);
        value_ = Limited(value_);
        Show();
    }
    HWND GetEdit() override { return IsWindow(edit_) ? edit_ : nullptr; }
    EditSpinnerType GetEditType() override { return type_; }
    void SetResetValue(float value) override { resetValue_ = value; }
    void SetResetValue(int value) override { resetValue_ = static_cast<float>(value); }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case WM_ENABLE:
            // The edit greys and wakes with its spinner, as a person expects of the pair.
            if (IsWindow(edit_)) EnableWindow(edit_, static_cast<BOOL>(wParam));
            return 0;
        case SPN_USER_PRESS:
            Press();
            return 0;
        case SPN_USER_DRAG:
            if (lParam) Drag(*reinterpret_cast<const float*>(lParam));
            return 0;
        case SPN_USER_RELEASE:
            Release(wParam != FALSE);
            return 0;
        case SPN_EDIT_ENTER:
            TakeTypedValue();
            return 0;
        default:
            return DefWindowProc(Hwnd(), msg, wParam, lParam);
        }
    }

private:
    float Limited(float value) const {
        float v = std::clamp(value, min_, std::max(min_, max_));
        return IsIntegerType(type_) ? std::round(v) : v;
    }

    void Show() {
        if (!IsWindow(edit_)) return;
        std::string text = IsIntegerType(type_) ? std::to_string(GetIVal()) : FormatFloat(value_);
        SetWindowText(edit_, text.c_str());
    }

    void NotifyChange(BOOL dragging) {
        ISpinnerControl* self = this;
        NotifyParent(CC_SPINNER_CHANGE, static_cast<WORD>(dragging),
                     reinterpret_cast<LPARAM>(self));
    }

    void Press() {
        if (!IsWindowEnabled(Hwnd()) || dragging_) return;
        dragging_ = true;
        dragStart_ = value_;
        ISpinnerControl* self = this;
        NotifyParent(CC_SPINNER_BUTTONDOWN, 0, reinterpret_cast<LPARAM>(self));
    }

    void Drag(float to) {
        if (!dragging_ || !Hwnd()) return;
        float v = Limited(to);
        if (v == value_) return;
        value_ = v;
        Show();
        NotifyChange(TRUE);
    }

    void Release(bool keep) {
        if (!dragging_) return;
        dragging_ = false;
        if (!keep) {
            value_ = dragStart_;
            Show();
        }
        ISpinnerControl* self = this;
        NotifyParent(CC_SPINNER_BUTTONUP, static_cast<WORD>(keep), reinterpret_cast<LPARAM>(self));
    }

    // Enter in the linked edit: a number is taken (within the limits); anything else puts the
    // old value back in the edit.
    void TakeTypedValue() {
        if (!IsWindow(edit_) || !IsWindowEnabled(Hwnd())) {
            Show();
            return;
        }
        float typed = 0.0f;
        if (!ParseFloat(GetWindowTextString(edit_), typed)) {
            Show();
            return;
        }
        value_ = Limited(typed);
        Show();
        NotifyChange(FALSE);
    }

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 100.0f;
    float scale_ = 0.1f;
    bool autoScale_ = false;
    float resetValue_ = 0.0f;
    EditSpinnerType type_ = EDITTYPE_FLOAT;
    HWND edit_ = nullptr;
    bool dragging_ = false;
    float dragStart_ = 0.0f;
};

} // namespace

void RegisterSpinnerClass() {
    RegisterClass({SPINNERWINDOWCLASS, CustomControlProc<SpinnerObject>});
}

ISpinnerControl* GetISpinner(HWND hCtrl) {
    return GetControlObject<SpinnerObject>(hCtrl);
}

void ReleaseISpinner(ISpinnerControl* spinner) {
    if (spinner) static_cast<SpinnerObject*>(spinner)->ReleaseUse();
}
