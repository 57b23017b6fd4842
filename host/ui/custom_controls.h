// The host's custom controls (custom edit, custom button, spinner, colour swatch), the
// interfaces a panel gets for them from their windows and releases again, the colour manager,
// and the check-box and spinner helpers.
//
// Register the control classes with InitCustomControls (controls_init.h) before making dialogs
// that use them. An interface got from a control stays valid until it is released, even when
// the control's window goes first; calls on it then do nothing and answer zeros.
#pragma once

#include "host/ui/control_classes.h"
#include "host/ui/window.h"

#include <string>

class ReferenceTarget;

/// How a spinner and its edit read and show values. The stand-in host's own numbers; the
/// gizmo layouts store 4 and 5.
enum EditSpinnerType {
    EDITTYPE_INT = 1,
    EDITTYPE_FLOAT = 2,
    /// A distance in the scene's units.
    EDITTYPE_UNIVERSE = 3,
    /// A float that is never negative.
    EDITTYPE_POS_FLOAT = 4,
    /// A distance that is never negative.
    EDITTYPE_POS_UNIVERSE = 5,
    EDITTYPE_POS_INT = 6,
};

/// Custom button kinds (this host's values).
enum CustButType {
    /// Pops out again when the mouse is let go.
    CBT_PUSH = 0,
    /// Toggles between pressed and out at each click; the pressed state shows in the highlight
    /// colour.
    CBT_CHECK = 1,
};

/// Base of the custom-control interfaces.
class ICustomControl {
public:
    /// The control's window; null once it is destroyed.
    virtual HWND GetHwnd() = 0;
    virtual void Enable(BOOL onOff = TRUE) = 0;
    void Disable() { Enable(FALSE); }
    virtual BOOL IsEnabled() = 0;

protected:
    ~ICustomControl() = default;
};

/// A one-line text field. Typing sends EN_CHANGE (WM_COMMAND) to the dialog at each change and
/// WM_CUSTEDIT_ENTER on Enter; text set from code sends nothing.
class ICustEdit : public ICustomControl {
public:
    /// Copies at most `count` - 1 characters and a terminator.
    virtual void GetText(TCHAR* text, int count) = 0;
    virtual std::string GetText() = 0;
    virtual int GetTextLength() = 0;
    virtual void SetText(const TCHAR* text) = 0;
    virtual void SetText(int value) = 0;
    /// Shows `value` with at most `precision` decimals (trailing zeros dropped, one kept).
    virtual void SetText(float value, int precision = 3) = 0;
    /// The text read as a number; `valid` tells whether all of it was one.
    virtual int GetInt(BOOL* valid = nullptr) = 0;
    virtual float GetFloat(BOOL* valid = nullptr) = 0;
    /// Extra space between the lines of text, in dialog units.
    virtual void SetLeading(int lead) = 0;
    virtual int GetLeading() = 0;

protected:
    ~ICustEdit() = default;
};

/// Drag and drop between custom buttons: the panel that owns a button tells the host what can
/// be dragged from it and what a drop on it does.
class DADMgr {
public:
    virtual ~DADMgr() = default;
    /// The super class of what can be dragged from `hwnd`; 0 when nothing can.
    virtual SClass_ID GetDragType(HWND hwnd, POINT p) = 0;
    /// TRUE when `dropThis` (of super class `type`), dragged from `hfrom`, may land on `hto`.
    virtual BOOL OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT p, SClass_ID type,
                          BOOL isNew = FALSE) = 0;
    /// What a drag from `hwnd` carries.
    virtual ReferenceTarget* GetInstance(HWND hwnd, POINT p, SClass_ID type) = 0;
    /// `dropThis` lands on `hwnd`.
    virtual void Drop(ReferenceTarget* dropThis, HWND hwnd, POINT p, SClass_ID type) = 0;
};

/// A push or check button drawn by the host. A click sends BN_CLICKED (WM_COMMAND) to the
/// dialog; a check button changes its state first.
class ICustButton : public ICustomControl {
public:
    virtual void SetType(CustButType type) = 0;
    virtual CustButType GetType() = 0;
    virtual void SetCheck(BOOL checked) = 0;
    virtual BOOL IsChecked() = 0;
    /// The colour a pressed check button is drawn in.
    virtual void SetHighlightColor(COLORREF color) = 0;
    virtual COLORREF GetHighlightColor() = 0;
    virtual void SetText(const TCHAR* text) = 0;
    virtual std::string GetText() = 0;
    /// The manager asked when something is dragged from or dropped on this button; null for
    /// none. The button does not own it.
    virtual void SetDADMgr(DADMgr* mgr) = 0;
    virtual DADMgr* GetDADMgr() = 0;

protected:
    ~ICustButton() = default;
};

/// Automatic scaling: each step of a drag is a fixed fraction of the value.
inline constexpr float SPIN_AUTOSCALE = -1.0f;

/// Up and down arrows beside an edit. Dragging sends CC_SPINNER_BUTTONDOWN, CC_SPINNER_CHANGE
/// at every step (high word of wParam TRUE) and CC_SPINNER_BUTTONUP; a value typed into the
/// linked edit and confirmed with Enter sends one CC_SPINNER_CHANGE (high word FALSE). Values
/// stay within the limits; integer spinners hold whole numbers.
class ISpinnerControl : public ICustomControl {
public:
    virtual float GetFVal() = 0;
    /// The value rounded to the nearest whole number.
    virtual int GetIVal() = 0;
    /// Sets the value (clamped to the limits) and shows it in the linked edit; with `notify`
    /// the dialog gets CC_SPINNER_CHANGE as for a typed value.
    virtual void SetValue(float value, int notify) = 0;
    virtual void SetValue(int value, int notify) = 0;
    /// With `limitCurValue` the current value is moved into the new limits.
    virtual void SetLimits(float minValue, float maxValue, int limitCurValue = TRUE) = 0;
    virtual void SetLimits(int minValue, int maxValue, int limitCurValue = TRUE) = 0;
    virtual float GetMin() = 0;
    virtual float GetMax() = 0;
    /// The amount one drag step changes the value by; SPIN_AUTOSCALE scales it with the value.
    virtual void SetScale(float scale) = 0;
    virtual float GetScale() = 0;
    virtual void SetAutoScale(BOOL on = TRUE) = 0;
    virtual BOOL GetAutoScale() = 0;
    /// Shows the value in custom edit `hEdit`, read and written as `type`.
    virtual void LinkToEdit(HWND hEdit, EditSpinnerType type) = 0;
    virtual HWND GetEdit() = 0;
    virtual EditSpinnerType GetEditType() = 0;
    /// The value a right click on the arrows resets to.
    virtual void SetResetValue(float value) = 0;
    virtual void SetResetValue(int value) = 0;

protected:
    ~ISpinnerControl() = default;
};

/// A colour field that opens the host's colour picker. Dragging in the picker sends
/// CC_COLOR_BUTTONDOWN, CC_COLOR_CHANGE at every step (high word 0), then on release a final
/// CC_COLOR_CHANGE (high word 1) and CC_COLOR_BUTTONUP (high word 1); a cancel puts the old
/// colour back without a change message and sends CC_COLOR_BUTTONUP (high word 0).
class IColorSwatch : public ICustomControl {
public:
    virtual COLORREF GetColor() = 0;
    /// With `notify`, the dialog gets CC_COLOR_CHANGE (high word 0), as for a step of a drag.
    virtual void SetColor(COLORREF color, int notify = FALSE) = 0;
    /// The title of the colour picker this swatch opens.
    virtual void SetName(const TCHAR* name) = 0;
    virtual std::string GetName() = 0;
    /// An active swatch's open picker follows it; an inactive one's picker closes.
    virtual void Activate(int onOff) = 0;
    virtual BOOL IsActive() = 0;

protected:
    ~IColorSwatch() = default;
};

/// The interface of a control of the right class; null for any other window. Each Get must be
/// matched by its Release.
ICustEdit* GetICustEdit(HWND hCtrl);
void ReleaseICustEdit(ICustEdit* edit);
ICustButton* GetICustButton(HWND hCtrl);
void ReleaseICustButton(ICustButton* button);
ISpinnerControl* GetISpinner(HWND hCtrl);
void ReleaseISpinner(ISpinnerControl* spinner);
IColorSwatch* GetIColorSwatch(HWND hCtrl);
/// Also sets the colour (without notifying) and the picker's title.
IColorSwatch* GetIColorSwatch(HWND hCtrl, COLORREF color, const TCHAR* name);
void ReleaseIColorSwatch(IColorSwatch* swatch);
/// Interfaces got and not yet released; for tests that check panels release what they get.
int NumUnreleasedControlInterfaces();

/// Sets or clears check box `id` of `hDlg` without notifying.
void SetCheckBox(HWND hDlg, int id, BOOL checked);
BOOL GetCheckBox(HWND hDlg, int id);

/// Links spinner `idSpin` to edit `idEdit` of `hDlg` as an integer spinner with the limits
/// and value given; returns the spinner's interface, to be released.
ISpinnerControl* SetupIntSpinner(HWND hDlg, int idSpin, int idEdit, int minValue, int maxValue,
                                 int value);
ISpinnerControl* SetupFloatSpinner(HWND hDlg, int idSpin, int idEdit, float minValue,
                                   float maxValue, float value, float scale = 0.1f);

/// Colour ids of the host's colour manager.
inline constexpr int COLOR_BACKGROUND_ID = 0;
inline constexpr int COLOR_TEXT_ID = 1;
inline constexpr int COLOR_DISABLED_TEXT_ID = 2;
inline constexpr int COLOR_WINDOW_ID = 3;
/// The wash a pressed check button (a pick button, for instance) is drawn in.
inline constexpr int COLOR_PRESSED_BUTTON_ID = 4;

/// The host's user-interface colours.
class IColorManager {
public:
    virtual ~IColorManager() = default;
    /// The colour of `id`; mid grey for an id the host does not know.
    virtual COLORREF GetColor(int id) = 0;
};

IColorManager* GetColorManager();
