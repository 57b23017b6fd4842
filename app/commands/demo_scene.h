// The scene `velorin render` shows when given none: every gizmo kind with falloff, a shell and
// noise, the blend map on one object and the blend material on others.
#pragma once

/// The demo scene as JSON text.
extern const char* const DEMO_SCENE_JSON;
/// The name its messages give as the file.
inline constexpr const char* DEMO_SCENE_NAME = "(demo scene)";
