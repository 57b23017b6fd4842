// The ids of the resources the module carries, named once beside the table that holds them:
// every caller of GetString and every dialog uses these names, never bare numbers.
#pragma once

// Rollup titles and panel texts.
inline constexpr int IDS_SPHERE_PARAMETERS = 1; // "VelSphere Parameters"
inline constexpr int IDS_MTL_CLASS_NAME = 5;    // "Velorin"
inline constexpr int IDS_PARAM_CHANGE = 6;      // undo label of panel edits
inline constexpr int IDS_NONE = 7;              // an empty sub-material or sub-map button
inline constexpr int IDS_BASIC_PARAMETERS = 9;
inline constexpr int IDS_BOX_PARAMETERS = 38;
inline constexpr int IDS_CYL_PARAMETERS = 39;
inline constexpr int IDS_ABOUT = 44;          // "About Velorin"
inline constexpr int IDS_MAP_CLASS_NAME = 47; // "VelorinMap"
inline constexpr int IDS_MAP_PARAMETERS = 48; // the map's sub-animatable names
inline constexpr int IDS_MAP_OUTPUT = 49;
inline constexpr int IDS_BASE_COLOR = 50; // the map's parameter names
inline constexpr int IDS_GIZMO_COLOR = 51;
inline constexpr int IDS_BASE_SLOT = 52; // the material's first slot

// Sphere parameter names.
inline constexpr int IDS_SPHERE_START_RADIUS = 2;
inline constexpr int IDS_SPHERE_END_RADIUS = 3;
inline constexpr int IDS_SPHERE_PARAMETER = 4; // the integer switches
inline constexpr int IDS_SPHERE_INTENSITY = 10;
inline constexpr int IDS_SPHERE_BIAS = 11;
inline constexpr int IDS_SPHERE_LEVELS = 12;
inline constexpr int IDS_SPHERE_PHASE = 13;
inline constexpr int IDS_SPHERE_SIZE = 14;
inline constexpr int IDS_SPHERE_HIGH = 15;
inline constexpr int IDS_SPHERE_LOW = 16;

// Box parameter names.
inline constexpr int IDS_BOX_LENGTH = 17;
inline constexpr int IDS_BOX_WIDTH = 18;
inline constexpr int IDS_BOX_HEIGHT = 19;
inline constexpr int IDS_BOX_FALLOFF_RADIUS = 20;
inline constexpr int IDS_BOX_INTENSITY = 21;
inline constexpr int IDS_BOX_LEVELS = 22;
inline constexpr int IDS_BOX_PHASE = 23;
inline constexpr int IDS_BOX_SIZE = 24;
inline constexpr int IDS_BOX_HIGH = 25;
inline constexpr int IDS_BOX_LOW = 26;
inline constexpr int IDS_BOX_PARAMETER = 36;
inline constexpr int IDS_BOX_BIAS = 45;

// Cylinder parameter names.
inline constexpr int IDS_CYL_RADIUS = 27;
inline constexpr int IDS_CYL_HEIGHT = 28;
inline constexpr int IDS_CYL_FALLOFF_RADIUS = 29;
inline constexpr int IDS_CYL_INTENSITY = 30;
inline constexpr int IDS_CYL_LEVELS = 31;
inline constexpr int IDS_CYL_PHASE = 32;
inline constexpr int IDS_CYL_SIZE = 33;
inline constexpr int IDS_CYL_HIGH = 34;
inline constexpr int IDS_CYL_LOW = 35;
inline constexpr int IDS_CYL_PARAMETER = 37;
inline constexpr int IDS_CYL_BIAS = 46;

// What a host program is told of the parameters (the IVelorinParams interface): the names a
// scene gives the gizmos' integer parameters, the words of their values, and one line on what
// each parameter means.
inline constexpr int IDS_KEY_SHELL = 200;
inline constexpr int IDS_KEY_NOISE_TYPE = 201;
inline constexpr int IDS_KEY_THRESHOLD = 202;
inline constexpr int IDS_KEY_NOISE_SPACE = 203;
// Values 0 to 3 of the noise type, 0 and 1 of the threshold mode and the noise space, in order.
inline constexpr int IDS_NOISE_TYPE_NONE = 210;
inline constexpr int IDS_NOISE_TYPE_REGULAR = 211;
inline constexpr int IDS_NOISE_TYPE_FRACTAL = 212;
inline constexpr int IDS_NOISE_TYPE_TURBULENCE = 213;
inline constexpr int IDS_THRESHOLD_CLAMP = 214;
inline constexpr int IDS_THRESHOLD_SCALE = 215;
inline constexpr int IDS_NOISE_SPACE_WORLD = 216;
inline constexpr int IDS_NOISE_SPACE_GIZMO = 217;

inline constexpr int IDS_MEANS_SPHERE_START_RADIUS = 220;
inline constexpr int IDS_MEANS_SPHERE_END_RADIUS = 221;
inline constexpr int IDS_MEANS_BOX_LENGTH = 222;
inline constexpr int IDS_MEANS_BOX_WIDTH = 223;
inline constexpr int IDS_MEANS_BOX_HEIGHT = 224;
inline constexpr int IDS_MEANS_BOX_FALLOFF = 225;
inline constexpr int IDS_MEANS_CYL_RADIUS = 226;
inline constexpr int IDS_MEANS_CYL_HEIGHT = 227;
inline constexpr int IDS_MEANS_CYL_FALLOFF = 228;
inline constexpr int IDS_MEANS_INTENSITY = 229;
inline constexpr int IDS_MEANS_SHELL = 230;
inline constexpr int IDS_MEANS_BIAS = 231;
inline constexpr int IDS_MEANS_NOISE_TYPE = 232;
inline constexpr int IDS_MEANS_LEVELS = 233;
inline constexpr int IDS_MEANS_PHASE = 234;
inline constexpr int IDS_MEANS_SIZE = 235;
inline constexpr int IDS_MEANS_THRESHOLD = 236;
inline constexpr int IDS_MEANS_HIGH = 237;
inline constexpr int IDS_MEANS_LOW = 238;
inline constexpr int IDS_MEANS_NOISE_SPACE = 239;
inline constexpr int IDS_MEANS_BASE_COLOR = 240;
inline constexpr int IDS_MEANS_GIZMO_COLOR = 241;
