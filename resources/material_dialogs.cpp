// The blend material's dialogs: the main rollup with its five slot rows and the Set Number
// dialog. The row texts are placeholders the panel replaces.
#include "host/ui/dialog_resource.h"
#include "resources/material_dialog_ids.h"

#include <array>

namespace {

constexpr std::string_view FONT = "MS Sans Serif";
constexpr int CONTROLS_PER_ROW = 8;
constexpr int CONTROLS_OUTSIDE_ROWS = 5;

constexpr DialogSpec BLEND_MTL{WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 190}, FONT, 8, ""};

/// A rectangle in row r, `dy` below the row's top.
constexpr DialogRect InRow(int r, short x, short dy, short cx, short cy) {
    return {x, static_cast<short>(25 + 32 * r + dy), cx, cy};
}

constexpr std::array<DialogItemSpec, CONTROLS_OUTSIDE_ROWS + CONTROLS_PER_ROW * MTL_PANEL_ROWS>
BlendMtlItems() {
    constexpr std::string_view LABELS[MTL_PANEL_ROWS] = {"1:", "2:", "3:", "4:", "100:"};
    std::array<DialogItemSpec, CONTROLS_OUTSIDE_ROWS + CONTROLS_PER_ROW * MTL_PANEL_ROWS> items{
        PushButton("Set Number", IDC_SET_NUMBER, {45, 3, 44, 12}),
        RightText("Number of Materials:", IDC_STATIC, {92, 5, 72, 8}),
        CentredText("1", IDC_NUM_SLOTS, {166, 5, 23, 10}, SS_SUNKEN),
        GroupBox("", IDC_STATIC, {2, 15, 213, 171}),
        VerticalScrollBar(IDC_SLOT_SCROLL, {200, 22, 12, 161}),
    };
    std::size_t at = CONTROLS_OUTSIDE_ROWS;
    for (int r = 0; r < MTL_PANEL_ROWS; ++r) {
        const short labelX = r == 0 || r == MTL_PANEL_ROWS - 1 ? 5 : 6;
        items[at++] = RightText(LABELS[r], IDC_SLOT_LABEL + r, InRow(r, labelX, 2, 16, 8));
        items[at++] = Control(CUSTEDITWINDOWCLASS, "Custom1", IDC_SLOT_NAME + r,
                              InRow(r, 24, 0, 38, 12), WS_TABSTOP);
        items[at++] = CustButton("Custom1", IDC_SUB_MTL + r, InRow(r, 67, 0, 86, 12));
        items[at++] = ColorSwatch(IDC_SLOT_COLOR + r, InRow(r, 157, 0, 21, 12));
        items[at++] = AutoCheckBox("", IDC_SLOT_ENABLED + r, InRow(r, 185, 2, 8, 8));
        items[at++] = CustButton("Pick", IDC_PICK_GIZMO + r, InRow(r, 24, 14, 38, 12));
        items[at++] = CustButton("Remove", IDC_REMOVE_GIZMO + r, InRow(r, 67, 14, 38, 12));
        items[at++] = DropDownList(IDC_SLOT_GIZMOS + r, InRow(r, 108, 14, 86, 49));
    }
    return items;
}

constexpr auto BLEND_MTL_ITEMS = BlendMtlItems();
VELORIN_DIALOG(102, BLEND_MTL, BLEND_MTL_ITEMS);

constexpr DialogSpec SET_NUMBER{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                {0, 0, 187, 45},
                                FONT,
                                8,
                                "Set Number of Materials"};
constexpr DialogItemSpec SET_NUMBER_ITEMS[] = {
    RightText("Number of Materials:", IDC_STATIC, {7, 17, 72, 8}),
    CustEdit(IDC_NUMBER_EDIT, {80, 17, 32, 10}),
    Control(SPINNERWINDOWCLASS, "0,255,0", IDC_NUMBER_SPIN, {113, 17, 7, 10}),
    DefPushButton("OK", IDOK, {131, 6, 50, 14}),
    PushButton("Cancel", IDCANCEL, {131, 23, 50, 14}),
};
VELORIN_DIALOG(103, SET_NUMBER, SET_NUMBER_ITEMS);

} // namespace
