// Drawing the gizmos over an image the way the viewports show them: each gizmo's own Display
// into a viewport that sees what the image shows, its lines then drawn anti-aliased in the
// colour the gizmo chose (white when selected), with its name beside it when asked.
#pragma once

#include "app/image/drawing_layer.h"
#include "app/scene/camera.h"
#include "app/scene/host_scene.h"
#include "host/viewport/view_camera.h"

/// The viewport camera that sees what a render camera of `setup` sees.
ViewCamera ViewCameraFor(const CameraSetup& setup);

/// The width of the outlines, in pixels.
inline constexpr double OVERLAY_LINE_WIDTH = 1.5;

/// Draws the outlines of every gizmo of `scene` at `t` on `layer` (the image's size), seen
/// through `camera`, with each gizmo's name when `labels`. What lies behind the eye is left
/// out: a camera inside a gizmo sees only the lines in front of it.
void DrawGizmoOverlay(const HostScene& scene, const ViewCamera& camera, TimeValue t, bool labels,
                      DrawingLayer& layer);
