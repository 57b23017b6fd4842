// Drawing the gizmos over a rendered image the way the viewports show them: each gizmo's own
// Display into a viewport that sees what the render camera sees, then its lines rasterised.
#pragma once

#include "app/image/image.h"
#include "app/scene/camera.h"
#include "app/scene/host_scene.h"
#include "host/viewport/view_camera.h"

/// The viewport camera that sees what a render camera of `setup` sees.
ViewCamera ViewCameraFor(const CameraSetup& setup);

/// Draws the outlines of every gizmo of `scene` at `t`, in their display colours, over
/// `image`, which was rendered through a camera of `setup` (sizes included).
void DrawGizmoOverlay(const HostScene& scene, const CameraSetup& setup, TimeValue t, Image& image);
