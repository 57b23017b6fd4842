// The identities of the module's five classes, which every part that tells them apart compares
// against, and the create-panel category the three gizmos share.
#pragma once

#include "host/core/max_types.h"

inline constexpr Class_ID BOX_GIZMO_CLASS_ID{0x53C126E5, 0x7B0E6345};
inline constexpr Class_ID CYLINDER_GIZMO_CLASS_ID{0x0B052B80, 0x32891F74};
inline constexpr Class_ID SPHERE_GIZMO_CLASS_ID{0x02DF6C97, 0x125A3FC0};
inline constexpr Class_ID GIZMO_BLEND_MTL_CLASS_ID{0x3AF43803, 0x413C7B11};
inline constexpr Class_ID GIZMO_BLEND_MAP_CLASS_ID{0x097E3804, 0x63F739FD};

inline constexpr const TCHAR* GIZMO_CATEGORY = "Velorin Gizmos";
