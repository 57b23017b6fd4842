#include "host/ui/host_dialogs.h"

#include "host/ui/dialog_resource.h"

namespace {

constexpr DialogSpec STDMTL{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 50}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec STDMTL_ITEMS[] = {
    RightText("Diffuse:", IDC_STATIC, {6, 6, 64, 8}),
    ColorSwatch(IDC_STDMTL_DIFFUSE, {74, 4, 30, 12}),
    PushButton("None", IDC_STDMTL_DIFFUSE_MAP, {108, 4, 105, 12}),
    RightText("Opacity:", IDC_STATIC, {6, 21, 64, 8}),
    CustEdit(IDC_STDMTL_OPACITY_EDIT, {74, 20, 30, 10}),
    Spinner(IDC_STDMTL_OPACITY_SPIN, {105, 20, 7, 10}),
    RightText("Self-Illumination:", IDC_STATIC, {6, 35, 64, 8}),
    CustEdit(IDC_STDMTL_SELFILLUM_EDIT, {74, 34, 30, 10}),
    Spinner(IDC_STDMTL_SELFILLUM_SPIN, {105, 34, 7, 10}),
};
VELORIN_DIALOG(201, STDMTL, STDMTL_ITEMS);

constexpr DialogSpec NAVIGATION{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 20}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec NAVIGATION_ITEMS[] = {
    PushButton("Go to Parent", IDC_GO_TO_PARENT, {4, 4, 56, 12}),
    LeftText("", IDC_PARENT_NAME, {64, 6, 149, 8}),
};
VELORIN_DIALOG(202, NAVIGATION, NAVIGATION_ITEMS);

constexpr DialogSpec DROP_CHOICE{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                 {0, 0, 150, 52},
                                 "MS Sans Serif",
                                 8,
                                 "Instance (Copy) Material"};
constexpr DialogItemSpec DROP_CHOICE_ITEMS[] = {
    GroupBox("Method", IDC_STATIC, {6, 4, 80, 44}),
    AutoRadioButton("Instance", IDC_DROP_INSTANCE, {12, 14, 60, 10}, WS_GROUP),
    AutoRadioButton("Copy", IDC_DROP_COPY, {12, 24, 60, 10}),
    AutoRadioButton("Swap", IDC_DROP_SWAP, {12, 34, 60, 10}),
    DefPushButton("OK", IDOK, {94, 8, 50, 14}),
    PushButton("Cancel", IDCANCEL, {94, 28, 50, 14}),
};
VELORIN_DIALOG(203, DROP_CHOICE, DROP_CHOICE_ITEMS);

constexpr DialogSpec MAP_DROP_CHOICE{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                         DS_SETFONT,
                                     {0, 0, 150, 52},
                                     "MS Sans Serif",
                                     8,
                                     "Instance (Copy) Map"};
VELORIN_DIALOG(205, MAP_DROP_CHOICE, DROP_CHOICE_ITEMS);

constexpr DialogSpec TEXOUT{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 48}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec TEXOUT_ITEMS[] = {
    RightText("Output Amount:", IDC_STATIC, {6, 6, 64, 8}),
    CustEdit(IDC_TEXOUT_AMOUNT_EDIT, {74, 5, 35, 10}),
    Spinner(IDC_TEXOUT_AMOUNT_SPIN, {110, 5, 7, 10}),
    RightText("RGB Level:", IDC_STATIC, {6, 20, 64, 8}),
    CustEdit(IDC_TEXOUT_LEVEL_EDIT, {74, 19, 35, 10}),
    Spinner(IDC_TEXOUT_LEVEL_SPIN, {110, 19, 7, 10}),
    RightText("RGB Offset:", IDC_STATIC, {6, 34, 64, 8}),
    CustEdit(IDC_TEXOUT_OFFSET_EDIT, {74, 33, 35, 10}),
    Spinner(IDC_TEXOUT_OFFSET_SPIN, {110, 33, 7, 10}),
    AutoCheckBox("Invert", IDC_TEXOUT_INVERT, {140, 5, 40, 10}),
};
VELORIN_DIALOG(204, TEXOUT, TEXOUT_ITEMS);

constexpr DialogSpec BITMAP{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 90}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec BITMAP_ITEMS[] = {
    RightText("File:", IDC_STATIC, {6, 6, 40, 8}),
    LeftText("", IDC_BITMAP_FILE, {50, 6, 163, 8}),
    RightText("Offset U:", IDC_STATIC, {6, 20, 40, 8}),
    CustEdit(IDC_BITMAP_U_OFFSET_EDIT, {50, 19, 35, 10}),
    Spinner(IDC_BITMAP_U_OFFSET_SPIN, {86, 19, 7, 10}),
    RightText("V:", IDC_STATIC, {100, 20, 14, 8}),
    CustEdit(IDC_BITMAP_V_OFFSET_EDIT, {118, 19, 35, 10}),
    Spinner(IDC_BITMAP_V_OFFSET_SPIN, {154, 19, 7, 10}),
    RightText("Size W:", IDC_STATIC, {6, 34, 40, 8}),
    CustEdit(IDC_BITMAP_WIDTH_EDIT, {50, 33, 35, 10}),
    Spinner(IDC_BITMAP_WIDTH_SPIN, {86, 33, 7, 10}),
    RightText("H:", IDC_STATIC, {100, 34, 14, 8}),
    CustEdit(IDC_BITMAP_HEIGHT_EDIT, {118, 33, 35, 10}),
    Spinner(IDC_BITMAP_HEIGHT_SPIN, {154, 33, 7, 10}),
    RightText("Tiling U:", IDC_STATIC, {6, 48, 40, 8}),
    CustEdit(IDC_BITMAP_U_TILING_EDIT, {50, 47, 35, 10}),
    Spinner(IDC_BITMAP_U_TILING_SPIN, {86, 47, 7, 10}),
    RightText("V:", IDC_STATIC, {100, 48, 14, 8}),
    CustEdit(IDC_BITMAP_V_TILING_EDIT, {118, 47, 35, 10}),
    Spinner(IDC_BITMAP_V_TILING_SPIN, {154, 47, 7, 10}),
    RightText("Mirror:", IDC_STATIC, {6, 62, 40, 8}),
    AutoCheckBox("U", IDC_BITMAP_U_MIRROR, {50, 61, 30, 10}),
    AutoCheckBox("V", IDC_BITMAP_V_MIRROR, {86, 61, 30, 10}),
    RightText("Plane:", IDC_STATIC, {6, 76, 40, 8}),
    AutoRadioButton("XY", IDC_BITMAP_PLANE_XY, {50, 75, 30, 10}, WS_GROUP),
    AutoRadioButton("XZ", IDC_BITMAP_PLANE_XZ, {86, 75, 30, 10}),
    AutoRadioButton("YZ", IDC_BITMAP_PLANE_YZ, {122, 75, 30, 10}),
};
VELORIN_DIALOG(206, BITMAP, BITMAP_ITEMS);

} // namespace

HINSTANCE HostInstance() {
    static const HINSTANCE instance =
        GetModuleHandleFromAddress(reinterpret_cast<const void*>(&HostInstance));
    return instance;
}
