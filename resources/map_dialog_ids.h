// The ids of the blend map panel's main page and its controls, named once beside the template
// that holds them (map_dialogs.cpp). Index 0 of each pair is the base side, 1 the gizmo side.
#pragma once

/// "Basic Parameters" of the map's panel.
inline constexpr int IDD_MAP_PARAMS = 1042;

inline constexpr int IDC_MAP_BASE_COLOR = 1047;
inline constexpr int IDC_MAP_GIZMO_COLOR = 1048;
inline constexpr int IDC_MAP_BASE_MAP = 1051;
inline constexpr int IDC_MAP_GIZMO_MAP = 1052;
inline constexpr int IDC_MAP_SWAP = 1054;
inline constexpr int IDC_MAP_PICK = 1063;
inline constexpr int IDC_MAP_REMOVE = 1064;
/// The names of the picked gizmos, one line per occupied slot.
inline constexpr int IDC_MAP_GIZMO_LIST = 1065;
