// The ids of the blend material's panel: its main rollup, the Set Number dialog and their
// controls, named once beside the templates that hold them (material_dialogs.cpp); its About
// page is the one it shares with the map's panel (about_dialog_ids.h). Row controls are numbered
// from the row-0 id up: row r's name field is IDC_SLOT_NAME + r, and so on for the five rows.
#pragma once

// Dialogs.
inline constexpr int IDD_BLEND_MTL = 102;  // "Basic Parameters"
inline constexpr int IDD_SET_NUMBER = 103; // "Set Number of Materials"

/// How many slots the panel shows at a time, one a row.
inline constexpr int MTL_PANEL_ROWS = 5;

// Row controls, row 0.
inline constexpr int IDC_PICK_GIZMO = 1002; // Pick, a check button
inline constexpr int IDC_REMOVE_GIZMO = 1010;
inline constexpr int IDC_SLOT_NAME = 1020;
inline constexpr int IDC_SUB_MTL = 1030;
inline constexpr int IDC_SLOT_ENABLED = 1040;
inline constexpr int IDC_SLOT_LABEL = 1050; // "1:"
inline constexpr int IDC_SLOT_COLOR = 1070;
inline constexpr int IDC_SLOT_GIZMOS = 1080; // the slot's gizmo names

// Outside the rows.
inline constexpr int IDC_SET_NUMBER = 1060;
inline constexpr int IDC_NUM_SLOTS = 1061;
inline constexpr int IDC_SLOT_SCROLL = 1062;

// The Set Number dialog.
inline constexpr int IDC_NUMBER_EDIT = 1110;
inline constexpr int IDC_NUMBER_SPIN = 1111;
