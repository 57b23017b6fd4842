// The ids of the gizmo rollups' dialogs, their controls and the About bitmap, named once beside
// the templates that hold them (gizmo_dialogs.cpp). The three parameter dialogs number their
// controls independently, so the same number may name different controls in two of them.
#pragma once

// Dialogs and the bitmap.
inline constexpr int IDD_SPHERE_GIZMO = 101; // "VelSphere Parameters"
inline constexpr int IDD_BOX_GIZMO = 104;    // "VelBox Parameters"
inline constexpr int IDD_CYL_GIZMO = 105;    // "VelCyl Parameters"
inline constexpr int IDD_GIZMO_ABOUT = 112;  // "About Velorin"
/// The emblem every About rollup shows (the material's and the map's too), 66 by 54 pixels.
inline constexpr int IDB_VELORIN_EMBLEM = 103;

// Sphere, dialog 101.
inline constexpr int IDC_SPHERE_START_EDIT = 1100;
inline constexpr int IDC_SPHERE_START_SPIN = 1101;
inline constexpr int IDC_SPHERE_END_EDIT = 1102;
inline constexpr int IDC_SPHERE_END_SPIN = 1103;
inline constexpr int IDC_SPHERE_INTENSITY_EDIT = 1104;
inline constexpr int IDC_SPHERE_INTENSITY_SPIN = 1105;
inline constexpr int IDC_SPHERE_SHELL = 1007;
inline constexpr int IDC_SPHERE_BIAS_EDIT = 1108;
inline constexpr int IDC_SPHERE_BIAS_SPIN = 1109;
inline constexpr int IDC_SPHERE_NOISE_NONE = 1005;
inline constexpr int IDC_SPHERE_NOISE_REGULAR = 1000;
inline constexpr int IDC_SPHERE_NOISE_FRACTAL = 1001;
inline constexpr int IDC_SPHERE_NOISE_TURBULENCE = 1002;
inline constexpr int IDC_SPHERE_LEVELS_EDIT = 1110;
inline constexpr int IDC_SPHERE_LEVELS_SPIN = 1111;
inline constexpr int IDC_SPHERE_PHASE_EDIT = 1112;
inline constexpr int IDC_SPHERE_PHASE_SPIN = 1113;
inline constexpr int IDC_SPHERE_SIZE_EDIT = 1114;
inline constexpr int IDC_SPHERE_SIZE_SPIN = 1115;
inline constexpr int IDC_SPHERE_WORLD_SPACE = 1006;
inline constexpr int IDC_SPHERE_GIZMO_SPACE = 1008;
inline constexpr int IDC_SPHERE_CLAMP = 1003;
inline constexpr int IDC_SPHERE_SCALE = 1004;
inline constexpr int IDC_SPHERE_HIGH_EDIT = 1116;
inline constexpr int IDC_SPHERE_HIGH_SPIN = 1117;
inline constexpr int IDC_SPHERE_LOW_EDIT = 1118;
inline constexpr int IDC_SPHERE_LOW_SPIN = 1119;

// Box, dialog 104.
inline constexpr int IDC_BOX_LENGTH_EDIT = 1009;
inline constexpr int IDC_BOX_LENGTH_SPIN = 1018;
inline constexpr int IDC_BOX_WIDTH_EDIT = 1010;
inline constexpr int IDC_BOX_WIDTH_SPIN = 1017;
inline constexpr int IDC_BOX_HEIGHT_EDIT = 1011;
inline constexpr int IDC_BOX_HEIGHT_SPIN = 1016;
inline constexpr int IDC_BOX_FALLOFF_EDIT = 1012;
inline constexpr int IDC_BOX_FALLOFF_SPIN = 1015;
inline constexpr int IDC_BOX_INTENSITY_EDIT = 1013;
inline constexpr int IDC_BOX_INTENSITY_SPIN = 1014;
inline constexpr int IDC_BOX_SHELL = 1059;
inline constexpr int IDC_BOX_BIAS_EDIT = 1060;
inline constexpr int IDC_BOX_BIAS_SPIN = 1061;
inline constexpr int IDC_BOX_NOISE_NONE = 1019;
inline constexpr int IDC_BOX_NOISE_REGULAR = 1020;
inline constexpr int IDC_BOX_NOISE_FRACTAL = 1021;
inline constexpr int IDC_BOX_NOISE_TURBULENCE = 1022;
inline constexpr int IDC_BOX_LEVELS_EDIT = 1023;
inline constexpr int IDC_BOX_LEVELS_SPIN = 1026;
inline constexpr int IDC_BOX_PHASE_EDIT = 1024;
inline constexpr int IDC_BOX_PHASE_SPIN = 1027;
inline constexpr int IDC_BOX_SIZE_EDIT = 1025;
inline constexpr int IDC_BOX_SIZE_SPIN = 1028;
inline constexpr int IDC_BOX_WORLD_SPACE = 1029;
inline constexpr int IDC_BOX_GIZMO_SPACE = 1030;
inline constexpr int IDC_BOX_CLAMP = 1031;
inline constexpr int IDC_BOX_SCALE = 1032;
inline constexpr int IDC_BOX_HIGH_EDIT = 1033;
inline constexpr int IDC_BOX_HIGH_SPIN = 1035;
inline constexpr int IDC_BOX_LOW_EDIT = 1034;
inline constexpr int IDC_BOX_LOW_SPIN = 1036;

// Cylinder, dialog 105.
inline constexpr int IDC_CYL_RADIUS_EDIT = 1037;
inline constexpr int IDC_CYL_RADIUS_SPIN = 1039;
inline constexpr int IDC_CYL_HEIGHT_EDIT = 1108;
inline constexpr int IDC_CYL_HEIGHT_SPIN = 1109;
inline constexpr int IDC_CYL_FALLOFF_EDIT = 1120;
inline constexpr int IDC_CYL_FALLOFF_SPIN = 1121;
inline constexpr int IDC_CYL_INTENSITY_EDIT = 1038;
inline constexpr int IDC_CYL_INTENSITY_SPIN = 1040;
inline constexpr int IDC_CYL_SHELL = 1062;
inline constexpr int IDC_CYL_BIAS_EDIT = 1110;
inline constexpr int IDC_CYL_BIAS_SPIN = 1111;
inline constexpr int IDC_CYL_NOISE_NONE = 1041;
inline constexpr int IDC_CYL_NOISE_REGULAR = 1042;
inline constexpr int IDC_CYL_NOISE_FRACTAL = 1043;
inline constexpr int IDC_CYL_NOISE_TURBULENCE = 1044;
inline constexpr int IDC_CYL_LEVELS_EDIT = 1045;
inline constexpr int IDC_CYL_LEVELS_SPIN = 1048;
inline constexpr int IDC_CYL_PHASE_EDIT = 1046;
inline constexpr int IDC_CYL_PHASE_SPIN = 1049;
inline constexpr int IDC_CYL_SIZE_EDIT = 1047;
inline constexpr int IDC_CYL_SIZE_SPIN = 1050;
inline constexpr int IDC_CYL_WORLD_SPACE = 1051;
inline constexpr int IDC_CYL_GIZMO_SPACE = 1052;
inline constexpr int IDC_CYL_CLAMP = 1053;
inline constexpr int IDC_CYL_SCALE = 1054;
inline constexpr int IDC_CYL_HIGH_EDIT = 1055;
inline constexpr int IDC_CYL_HIGH_SPIN = 1057;
inline constexpr int IDC_CYL_LOW_EDIT = 1056;
inline constexpr int IDC_CYL_LOW_SPIN = 1058;
