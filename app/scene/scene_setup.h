// What a scene says outside the module's objects: time, camera, background, lights and the
// render objects, and how the program stores it in the application chunk of a scene file.
#pragma once

#include "app/scene/camera.h"
#include "app/scene/primitives.h"
#include "host/base/max_types.h"
#include "host/math/color.h"
#include "host/math/point3.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

/// One point light, in world space.
struct LightSetup {
    Point3 position;
    Color color{1.0f, 1.0f, 1.0f};
    float multiplier = 1.0f;
    bool operator==(const LightSetup&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LightSetup& light);

/// One render object. Plane: `size` x and y are its width and height. Box: `size` is its full
/// extent. Sphere: `radius` (placed at `position`, never rotated).
struct ObjectSetup {
    Shape shape = Shape::SPHERE;
    Point3 position;
    Point3 rotation;
    Point3 size{1.0f, 1.0f, 1.0f};
    float radius = 1.0f;
    /// Index of the object's material among the scene's roots; NO_MATERIAL for the host's
    /// plain grey.
    int material = NO_MATERIAL;
    static constexpr int NO_MATERIAL = -1;

    /// The geometry the renderer hits.
    Primitive MakePrimitive() const;
    /// Why the sizes cannot make a primitive (they must be positive and finite), or "".
    std::string Problem() const;

    bool operator==(const ObjectSetup&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ObjectSetup& object);

struct SceneSetup {
    TimeValue time = 0;
    CameraSetup camera = DefaultCamera();
    Color background;
    /// Light that reaches every point whatever its direction.
    Color ambientLight;
    std::vector<LightSetup> lights;
    std::vector<ObjectSetup> objects;

    /// Looking at the origin from the front and a little above, 640 x 480.
    static CameraSetup DefaultCamera();
};

bool operator==(const CameraSetup& a, const CameraSetup& b);
bool operator==(const SceneSetup& a, const SceneSetup& b);
std::ostream& operator<<(std::ostream& os, const SceneSetup& setup);

/// The bytes of the application chunk for `setup`.
std::vector<unsigned char> EncodeSceneSetup(const SceneSetup& setup);

/// Reads the setup back from the application chunk, whose payload is the bytes
/// [`start`, `end`) of `file` (the whole scene file, so that faults are reported at their
/// offset in it). An object's material index must be one for which `isMaterialRoot` holds.
/// Throws SceneError "FILE:OFFSET: message" naming `name` on any fault.
SceneSetup DecodeSceneSetup(std::span<const unsigned char> file, std::size_t start, std::size_t end,
                            const std::function<bool(int)>& isMaterialRoot,
                            const std::string& name);
