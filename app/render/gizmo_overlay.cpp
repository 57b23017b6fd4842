#include "app/render/gizmo_overlay.h"

#include "app/image/image_file.h"
#include "host/scene/interface.h"
#include "host/scene/view_exp.h"

#include <cmath>
#include <numbers>

ViewCamera ViewCameraFor(const CameraSetup& setup) {
    // The render camera gives its field of view upwards, the viewport across.
    float halfHeight = std::tan(0.5f * setup.fov * std::numbers::pi_v<float> / 180.0f);
    float halfWidth =
        halfHeight * static_cast<float>(setup.width) / static_cast<float>(setup.height);
    return ViewCamera::Perspective(Camera(setup).WorldToCamera(), 2.0f * std::atan(halfWidth));
}

void DrawGizmoOverlay(const HostScene& scene, const CameraSetup& setup, TimeValue t, Image& image) {
    if (scene.GizmoNodes().empty()) return;
    ViewExp viewport(ViewCameraFor(setup), image.Width(), image.Height());
    Interface* ip = GetCOREInterface();
    ip->SetActiveViewport(&viewport);
    ip->RedrawViews(t);
    ip->SetActiveViewport(nullptr);

    // The window rasterises its lines over a clear colour; a pixel that comes out the same
    // over black and over white is a line's.
    GraphicsWindow* gw = viewport.GetGW();
    gw->setColor(CLEAR_COLOR, 0.0f, 0.0f, 0.0f);
    ViewportImage overBlack = gw->Rasterize();
    gw->setColor(CLEAR_COLOR, 1.0f, 1.0f, 1.0f);
    ViewportImage overWhite = gw->Rasterize();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            DWORD rgb = overBlack.Pixel(x, y);
            if (rgb != overWhite.Pixel(x, y)) continue;
            image.SetPixel(x, y,
                           {SrgbToLinear(static_cast<unsigned char>(rgb >> 16)),
                            SrgbToLinear(static_cast<unsigned char>(rgb >> 8)),
                            SrgbToLinear(static_cast<unsigned char>(rgb))});
            // A line is opaque, whatever lay behind it.
            if (image.HasAlpha()) image.SetAlpha(x, y, 1.0f);
        }
}
