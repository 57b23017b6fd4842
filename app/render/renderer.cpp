#include "app/render/renderer.h"

#include "app/image/colour_bar.h"
#include "app/image/colour_map.h"
#include "app/image/drawing_layer.h"
#include "app/render/gizmo_overlay.h"
#include "app/render/render_shade_context.h"
#include "app/render/tile_renderer.h"
#include "host/shading/mtl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A hash of the pixel and sample alone, never of the thread, so that the jitter and with it
// the image do not depend on which thread renders which tile.
float Jitter(int x, int y, int sample, int axis) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(sample * 2 + axis) * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

class SceneRenderer {
public:
    SceneRenderer(HostScene& scene, const RenderOptions& options)
        : setup(SetupFor(scene.setup.camera.At(options.time), options)), camera(setup),
          background(scene.setup.background), samples(std::max(options.samples, 1)),
          columns(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(samples))))),
          rows((samples + columns - 1) / columns), alpha(options.alpha), field(options.field) {
        for (const ObjectSetup& object : scene.setup.objects) {
            geometry.Add(object.MakePrimitive(options.time));
            materials.push_back(scene.ObjectMaterial(static_cast<int>(materials.size())));
        }
        const Matrix3& worldToCamera = camera.WorldToCamera();
        for (const LightSetup& light : scene.setup.lights) {
            Point3 position = light.PositionAt(options.time);
            worldLights.push_back(position);
            cameraLights.push_back({position * worldToCamera, light.color, light.multiplier});
        }
        // One context per worker, each in an allocation of its own (see RenderShadeContext).
        for (int i = 0; i < ResolveThreadCount(options.threads); ++i)
            contexts.push_back(std::make_unique<RenderShadeContext>(
                camera.CameraToWorld(), options.time, scene.setup.ambientLight,
                static_cast<int>(cameraLights.size())));
    }

    /// The camera as the image sees it.
    const CameraSetup& Setup() const { return setup; }

    void Render(Image& image, int threads, ProgressSink* progress, const StartedFunction& started,
                const RowsFunction& rowsDone) {
        RenderTiles(
            image, [this](int x, int y, int thread) { return Pixel(x, y, thread); }, threads,
            progress, TILE_SIZE, started, rowsDone);
    }

private:
    static CameraSetup SetupFor(CameraSetup setup, const RenderOptions& options) {
        setup.width = options.width;
        setup.height = options.height;
        return setup;
    }

    AColor Pixel(int x, int y, int thread) {
        RenderShadeContext& sc = *contexts[static_cast<std::size_t>(thread)];
        AColor sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (int s = 0; s < samples; ++s) {
            float cellX = static_cast<float>(s % columns) + Jitter(x, y, s, 0);
            float cellY = static_cast<float>(s / columns) + Jitter(x, y, s, 1);
            AColor c = Trace(camera.RayThrough(static_cast<float>(x) + cellX / columns,
                                               static_cast<float>(y) + cellY / rows),
                             sc);
            sum = sum + c;
        }
        return sum / static_cast<float>(samples);
    }

    /// The colour a ray brings back and the coverage it counts. With alpha, the background
    /// is transparent: a miss is clear, and what shows through a surface is left out of its
    /// colour and its coverage alike (premultiplied).
    AColor Trace(const Ray& ray, RenderShadeContext& sc) const {
        std::optional<Hit> hit = geometry.ClosestHit(ray);
        if (!hit) return alpha ? AColor(0.0f, 0.0f, 0.0f, 0.0f) : AColor(background, 0.0f);
        if (field) return AColor(Viridis(field->At(hit->point)), 1.0f);
        const Matrix3& worldToCamera = camera.WorldToCamera();
        sc.Begin(hit->point * worldToCamera, VectorTransform(worldToCamera, hit->normal),
                 VectorTransform(worldToCamera, ray.dir), hit->backFace);
        for (std::size_t i = 0; i < worldLights.size(); ++i)
            if (Reaches(*hit, worldLights[i])) sc.AddLight(cameraLights[i]);
        materials[static_cast<std::size_t>(hit->object)]->Shade(sc);
        if (alpha) return AColor(sc.out.c, 1.0f - (sc.out.t.r + sc.out.t.g + sc.out.t.b) / 3.0f);
        return AColor(sc.out.c + sc.out.t * background, 1.0f);
    }

    /// TRUE when nothing lies between the hit and the light: the context lists only the
    /// lights that reach the point, which is how shadows fall.
    bool Reaches(const Hit& hit, const Point3& light) const {
        float scale = std::max(1.0f, Length(hit.point));
        Point3 origin = hit.point + hit.normal * (SHADOW_OFFSET * scale);
        Point3 toLight = light - origin;
        float distance = Length(toLight);
        if (distance <= 0.0f) return true;
        Ray shadow{origin, toLight / distance};
        return !geometry.ClosestHit(shadow, 0.0f, distance);
    }

    // Moves shadow rays off the surface they start on, relative to the point's distance from
    // the origin so that single-precision rounding cannot put them behind it.
    static constexpr float SHADOW_OFFSET = 1e-4f;

    CameraSetup setup;
    Camera camera;
    Color background;
    // Sample s lies in cell (s % columns, s / columns) of the pixel.
    const int samples;
    const int columns;
    const int rows;
    const bool alpha;
    const WeightField* field;
    Geometry geometry;
    std::vector<Mtl*> materials;
    std::vector<Point3> worldLights;
    std::vector<LightDesc> cameraLights;
    std::vector<std::unique_ptr<RenderShadeContext>> contexts;
};

} // namespace

Image RenderScene(HostScene& scene, const RenderOptions& options) {
    Image image(options.width, options.height, options.alpha);
    RenderScene(scene, options, image);
    return image;
}

void RenderScene(HostScene& scene, const RenderOptions& options, Image& image) {
    scene.Update(options.time);
    SceneRenderer renderer(scene, options);
    // What is drawn over the picture is drawn first, then laid over each row of tiles as it
    // is finished, so that the rows are final while the rest renders.
    std::optional<DrawingLayer> overlay, key;
    const bool drawable = image.Width() > 0 && image.Height() > 0;
    if (options.overlay && drawable) {
        overlay.emplace(image.Width(), image.Height());
        DrawGizmoOverlay(scene, ViewCameraFor(renderer.Setup()), options.time, options.labels,
                         *overlay);
        overlay->EndDrawing();
    }
    if (options.field && drawable) {
        key.emplace(image.Width(), image.Height());
        DrawColourBar(*key, image.Width(), image.Height());
        key->EndDrawing();
    }
    const RowsFunction rowsDone = [&](int begin, int end) {
        if (overlay) overlay->OverRows(image, begin, end);
        if (key) key->OverRows(image, begin, end);
        if (options.rowsDone) options.rowsDone(begin, end);
    };
    renderer.Render(image, options.threads, options.progress, options.started, rowsDone);
}
