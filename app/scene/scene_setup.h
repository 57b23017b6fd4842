// What a scene says outside the module's objects: time, camera, background, lights and the
// render objects, and how the program stores it in the application chunk of a scene file.
#pragma once

#include "app/scene/camera.h"
#include "app/scene/point_track.h"
#include "app/scene/primitives.h"
#include "host/base/max_types.h"
#include "host/math/color.h"
#include "host/math/point3.h"
#include "host/scene/node_transform.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

/// One point light, in world space.
struct LightSetup {
    /// Where it is over time: a constant or keys.
    ParamTrack position = ConstantPointTrack(Point3());
    Color color{1.0f, 1.0f, 1.0f};
    float multiplier = 1.0f;

    Point3 PositionAt(TimeValue t) const { return PointAt(position, t); }

    bool operator==(const LightSetup&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LightSetup& light);

/// One render object. Plane: `size` x and y are its width and height. Box: `size` is its full
/// extent. Sphere: `radius`. Each is then placed by its transform over time, as a node is: the
/// sizes scaled along the object's axes (a plane's and a box's by each axis's scale, a
/// sphere's radius by its one scale, the same on every axis), turned and moved; a sphere's
/// rotation does nothing.
struct ObjectSetup {
    Shape shape = Shape::SPHERE;
    NodeTransform transform;
    Point3 size{1.0f, 1.0f, 1.0f};
    float radius = 1.0f;
    /// Index of the object's material among the scene's roots; NO_MATERIAL for the host's
    /// plain grey.
    int material = NO_MATERIAL;
    static constexpr int NO_MATERIAL = -1;

    /// The geometry the renderer hits at `t`.
    Primitive MakePrimitive(TimeValue t) const;
    /// Why the object cannot make a primitive at some time, or "": the sizes must be positive
    /// and finite, and so must they be scaled at every key; a sphere's scale is the same on
    /// every axis.
    std::string Problem() const;

    bool operator==(const ObjectSetup&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ObjectSetup& object);

/// The scene's camera over time: where it stands, the point it looks at and the direction of
/// the top of its image, each a constant or keys; its field of view and image size are fixed.
struct SceneCamera {
    /// Looking at the origin from the front and a little above, 640 x 480.
    SceneCamera();
    /// The camera `still` at every time.
    explicit SceneCamera(const CameraSetup& still);

    ParamTrack position;
    ParamTrack target;
    ParamTrack up;
    float fov;
    int width;
    int height;

    CameraSetup At(TimeValue t) const;
    /// The times of the keys of its position, target and up; empty when none is animated.
    std::vector<TimeValue> KeyTimes() const;
    /// The first problem the camera has at one of its key times (or, unanimated, at all),
    /// with that time in its message, and in `when` when given, if it is animated.
    CameraProblem Problem(TimeValue* when = nullptr) const;
    /// Stands and aims the camera as `view` does at `t`, the way an edit sets a value: keys
    /// at `t` while `animating` or where a part has keys, the constant otherwise.
    void Place(TimeValue t, const CameraSetup& view, BOOL animating);

    bool operator==(const SceneCamera&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SceneCamera& camera);

struct SceneSetup {
    TimeValue time = 0;
    SceneCamera camera;
    Color background;
    /// Light that reaches every point whatever its direction.
    Color ambientLight;
    std::vector<LightSetup> lights;
    std::vector<ObjectSetup> objects;

    bool operator==(const SceneSetup&) const = default;
};

bool operator==(const CameraSetup& a, const CameraSetup& b);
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
