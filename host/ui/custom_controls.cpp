// The helpers around the custom controls: check boxes by id, spinner set-up, and the host's
// colour manager.
#include "host/ui/custom_controls.h"

#include "host/ui/dialog.h"

void SetCheckBox(HWND hDlg, int id, BOOL checked) {
    CheckDlgButton(hDlg, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL GetCheckBox(HWND hDlg, int id) {
    return IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? TRUE : FALSE;
}

namespace {

ISpinnerControl* SetupSpinner(HWND hDlg, int idSpin, int idEdit, EditSpinnerType type,
                              float minValue, float maxValue, float value, float scale) {
    ISpinnerControl* spinner = GetISpinner(GetDlgItem(hDlg, idSpin));
    if (!spinner) return nullptr;
    spinner->SetLimits(minValue, maxValue, FALSE);
    spinner->SetScale(scale);
    spinner->LinkToEdit(GetDlgItem(hDlg, idEdit), type);
    spinner->SetValue(value, FALSE);
    return spinner;
}

class HostColorManager final : public IColorManager {
public:
    COLORREF GetColor(int id) override {
        switch (id) {
        case COLOR_BACKGROUND_ID:
            return RGB(200, 200, 200);
        case COLOR_TEXT_ID:
            return RGB(0, 0, 0);
        case COLOR_DISABLED_TEXT_ID:
            return RGB(128, 128, 128);
        case COLOR_WINDOW_ID:
            return RGB(255, 255, 255);
        case COLOR_PRESSED_BUTTON_ID:
            return RGB(176, 228, 176);
        default:
            return RGB(160, 160, 160);
        }
    }
};

} // namespace

ISpinnerControl* SetupIntSpinner(HWND hDlg, int idSpin, int idEdit, int minValue, int maxValue,
                                 int value) {
    return SetupSpinner(hDlg, idSpin, idEdit, EDITTYPE_INT, static_cast<float>(minValue),
                        static_cast<float>(maxValue), static_cast<float>(value), 1.0f);
}

ISpinnerControl* SetupFloatSpinner(HWND hDlg, int idSpin, int idEdit, float minValue,
                                   float maxValue, float value, float scale) {
    return SetupSpinner(hDlg, idSpin, idEdit, EDITTYPE_FLOAT, minValue, maxValue, value, scale);
}

IColorManager* GetColorManager() {
    static HostColorManager manager;
    return &manager;
}
