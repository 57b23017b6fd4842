// The blend map panel's main page: the two colours and sub-maps of the base and gizmo sides,
// Swap, and the gizmo list with Pick and Remove.
#include "host/ui/dialog_resource.h"
#include "resources/map_dialog_ids.h"

namespace {

constexpr DialogSpec MAP_PARAMS{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 70}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec MAP_PARAMS_ITEMS[] = {
    CentredText("Maps", IDC_STATIC, {118, 2, 20, 8}),
    RightText("Base:", IDC_STATIC, {5, 14, 29, 8}),
    RightText("Gizmos:", IDC_STATIC, {8, 31, 26, 8}),
    ColorSwatch(IDC_MAP_BASE_COLOR, {37, 12, 40, 12}),
    ColorSwatch(IDC_MAP_GIZMO_COLOR, {37, 29, 40, 12}),
    CustButton("", IDC_MAP_BASE_MAP, {81, 12, 94, 12}),
    CustButton("", IDC_MAP_GIZMO_MAP, {81, 29, 94, 12}),
    PushButton("Swap", IDC_MAP_SWAP, {181, 20, 31, 12}),
    CustButton("Pick", IDC_MAP_PICK, {24, 52, 38, 12}),
    CustButton("Remove", IDC_MAP_REMOVE, {68, 52, 38, 12}),
    DropDownList(IDC_MAP_GIZMO_LIST, {108, 52, 86, 49}),
};
VELORIN_DIALOG(IDD_MAP_PARAMS, MAP_PARAMS, MAP_PARAMS_ITEMS);

} // namespace
