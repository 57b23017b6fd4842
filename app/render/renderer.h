// The command-line renderer: a pinhole camera's rays at the scene's planes, spheres and boxes,
// each hit shaded by its object's material through a shading context, on several threads.
#pragma once

#include "app/base/progress.h"
#include "app/image/image.h"
#include "app/render/tile_renderer.h"
#include "app/scene/host_scene.h"
#include "app/scene/weight_field.h"

/// Samples per pixel unless asked otherwise, on a 2 x 2 grid of jittered cells.
inline constexpr int DEFAULT_SAMPLES_PER_PIXEL = 4;
/// The most samples per pixel a render takes.
inline constexpr int MAX_SAMPLES_PER_PIXEL = 65536;

struct RenderOptions {
    /// The image size; the camera keeps its field of view upwards and widens or narrows.
    int width = 640;
    int height = 480;
    /// 0 for all cores.
    int threads = 0;
    TimeValue time = 0;
    /// Rays per pixel, on a grid of jittered cells as near square as the count allows.
    int samples = DEFAULT_SAMPLES_PER_PIXEL;
    /// Renders coverage into the image's alpha: the background is left transparent.
    bool alpha = false;
    /// Draws the gizmos' viewport outlines over the image.
    bool overlay = false;
    /// With the overlay, each gizmo's name beside its outline.
    bool labels = false;
    /// When set, every hit shows the weight this field gives the point, in the colour map
    /// with a colour bar, instead of its shading.
    const WeightField* field = nullptr;
    /// Told about finished tiles; may be null.
    ProgressSink* progress = nullptr;
    /// Called once the render's workers run (see RenderTiles); may be empty.
    StartedFunction started;
    /// Told, on the render's threads, of rows of the image that are final, the overlay and
    /// the colour bar drawn over them (see RenderTiles); may be empty.
    RowsFunction rowsDone;
};

/// Updates every map and material of `scene` at `options.time`, then renders it. The image is
/// the same for any number of threads.
Image RenderScene(HostScene& scene, const RenderOptions& options);

/// RenderScene into `image`, a new image of the options' size, with alpha when they ask for
/// it, which the caller may hold on to while its rows are told of.
void RenderScene(HostScene& scene, const RenderOptions& options, Image& image);
