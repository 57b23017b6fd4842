// Window class names of the controls a dialog template may name: the window system's own and
// the host's custom controls.
#pragma once

#include "host/base/max_types.h"

inline constexpr const TCHAR* WC_STATIC = "Static";
inline constexpr const TCHAR* WC_BUTTON = "Button";
inline constexpr const TCHAR* WC_COMBOBOX = "ComboBox";
inline constexpr const TCHAR* WC_SCROLLBAR = "ScrollBar";
inline constexpr const TCHAR* CUSTEDITWINDOWCLASS = "CustEdit";
inline constexpr const TCHAR* CUSTBUTTONWINDOWCLASS = "CustButton";
inline constexpr const TCHAR* SPINNERWINDOWCLASS = "SpinnerControl";
inline constexpr const TCHAR* COLORSWATCHWINDOWCLASS = "ColorSwatch";
