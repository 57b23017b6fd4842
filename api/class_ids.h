// The identities and names of the module's five classes, which every part that tells them apart
// compares against (the module itself, hosts and the program), and the gizmos' category.
#pragma once

#include "host/base/max_types.h"

inline constexpr Class_ID BOX_GIZMO_CLASS_ID{0x53C126E5, 0x7B0E6345};
inline constexpr Class_ID CYLINDER_GIZMO_CLASS_ID{0x0B052B80, 0x32891F74};
inline constexpr Class_ID SPHERE_GIZMO_CLASS_ID{0x02DF6C97, 0x125A3FC0};
inline constexpr Class_ID GIZMO_BLEND_MTL_CLASS_ID{0x3AF43803, 0x413C7B11};
inline constexpr Class_ID GIZMO_BLEND_MAP_CLASS_ID{0x097E3804, 0x63F739FD};

inline constexpr const TCHAR* GIZMO_CATEGORY = "Velorin Gizmos";

/// Class names as the descriptors report them. The material's and the map's come from the
/// module's string table; they are repeated here for hosts that look classes up by name, and a
/// test keeps both equal.
inline constexpr const TCHAR* SPHERE_GIZMO_CLASS_NAME = "VelSphere";
inline constexpr const TCHAR* BOX_GIZMO_CLASS_NAME = "VelBox";
inline constexpr const TCHAR* CYLINDER_GIZMO_CLASS_NAME = "VelCyl";
inline constexpr const TCHAR* GIZMO_BLEND_MTL_CLASS_NAME = "Velorin";
inline constexpr const TCHAR* GIZMO_BLEND_MAP_CLASS_NAME = "VelorinMap";
