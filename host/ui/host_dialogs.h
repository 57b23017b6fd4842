// The dialogs of the host's own panels, carried in the host library's resources and found
// through its instance handle as a module's are: the standard material's panel, the material
// editor's way back to a parent material, and the choice a drop between sub-material buttons
// asks for. Their control ids stay clear of the module's (1000 to 1999), so a script names
// every control of an open panel unambiguously.
#pragma once

#include "host/library/plugin_api.h"

/// The host library's instance handle.
HINSTANCE HostInstance();

/// The standard material's page.
inline constexpr int IDD_STDMTL_PARAMS = 201;
inline constexpr int IDC_STDMTL_DIFFUSE = 4010;
inline constexpr int IDC_STDMTL_OPACITY_EDIT = 4011;
inline constexpr int IDC_STDMTL_OPACITY_SPIN = 4012;
inline constexpr int IDC_STDMTL_SELFILLUM_EDIT = 4013;
inline constexpr int IDC_STDMTL_SELFILLUM_SPIN = 4014;
/// The diffuse map's button: its name or "None"; a click opens the map below the material.
inline constexpr int IDC_STDMTL_DIFFUSE_MAP = 4015;

/// The material editor's page shown above a sub-material's panel.
inline constexpr int IDD_MTL_NAVIGATION = 202;
inline constexpr int IDC_GO_TO_PARENT = 4001;
/// Names the parent material.
inline constexpr int IDC_PARENT_NAME = 4002;

/// "Instance (Copy) Material": how a material dropped on a sub-material button is put there.
inline constexpr int IDD_DROP_CHOICE = 203;
inline constexpr int IDC_DROP_INSTANCE = 4020;
inline constexpr int IDC_DROP_COPY = 4021;
inline constexpr int IDC_DROP_SWAP = 4022;
/// "Instance (Copy) Map": the same choice for a map dropped on a sub-map button.
inline constexpr int IDD_MAP_DROP_CHOICE = 205;

/// The output stage's page below a map's own: amount, RGB level and offset, invert.
inline constexpr int IDD_TEXOUT_PARAMS = 204;
inline constexpr int IDC_TEXOUT_AMOUNT_EDIT = 4030;
inline constexpr int IDC_TEXOUT_AMOUNT_SPIN = 4031;
inline constexpr int IDC_TEXOUT_LEVEL_EDIT = 4032;
inline constexpr int IDC_TEXOUT_LEVEL_SPIN = 4033;
inline constexpr int IDC_TEXOUT_OFFSET_EDIT = 4034;
inline constexpr int IDC_TEXOUT_OFFSET_SPIN = 4035;
inline constexpr int IDC_TEXOUT_INVERT = 4036;

/// The bitmap's page: its file, the projection's offset, size and tiling, mirror and plane.
inline constexpr int IDD_BITMAP_PARAMS = 206;
/// Shows the image file's path.
inline constexpr int IDC_BITMAP_FILE = 4040;
inline constexpr int IDC_BITMAP_U_OFFSET_EDIT = 4041;
inline constexpr int IDC_BITMAP_U_OFFSET_SPIN = 4042;
inline constexpr int IDC_BITMAP_V_OFFSET_EDIT = 4043;
inline constexpr int IDC_BITMAP_V_OFFSET_SPIN = 4044;
inline constexpr int IDC_BITMAP_WIDTH_EDIT = 4045;
inline constexpr int IDC_BITMAP_WIDTH_SPIN = 4046;
inline constexpr int IDC_BITMAP_HEIGHT_EDIT = 4047;
inline constexpr int IDC_BITMAP_HEIGHT_SPIN = 4048;
inline constexpr int IDC_BITMAP_U_TILING_EDIT = 4049;
inline constexpr int IDC_BITMAP_U_TILING_SPIN = 4050;
inline constexpr int IDC_BITMAP_V_TILING_EDIT = 4051;
inline constexpr int IDC_BITMAP_V_TILING_SPIN = 4052;
inline constexpr int IDC_BITMAP_U_MIRROR = 4053;
inline constexpr int IDC_BITMAP_V_MIRROR = 4054;
/// The plane's radio buttons, XY, XZ and YZ.
inline constexpr int IDC_BITMAP_PLANE_XY = 4055;
inline constexpr int IDC_BITMAP_PLANE_XZ = 4056;
inline constexpr int IDC_BITMAP_PLANE_YZ = 4057;
