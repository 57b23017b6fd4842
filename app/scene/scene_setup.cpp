#include "app/scene/scene_setup.h"

#include "app/base/app_error.h"
#include "app/scene/angles.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_block_io.h"
#include "host/scenefile/node_io.h"

#include <cmath>

namespace {

// Chunks of the application data. Each holds fixed-size little-endian fields; a reader skips
// chunks it does not know, so later versions can add some.
constexpr USHORT SETUP_TIME_CHUNK = 0x0100;
constexpr USHORT SETUP_CAMERA_CHUNK = 0x0110;
constexpr USHORT SETUP_BACKGROUND_CHUNK = 0x0120;
constexpr USHORT SETUP_AMBIENT_CHUNK = 0x0121;
constexpr USHORT SETUP_LIGHT_CHUNK = 0x0130;
constexpr USHORT SETUP_OBJECT_CHUNK = 0x0140;
// What moves is stored twice: its value at the scene's time in the chunks above, which every
// reader takes, and then, right after the chunk of the camera, light or object it belongs to,
// its tracks with their keys, which replace that value. The tracks are left out wherever the
// value alone reads back to them, so scenes without keys keep the layout they always had.
constexpr USHORT SETUP_CAMERA_TRACKS_CHUNK = 0x0111;
constexpr USHORT SETUP_LIGHT_TRACKS_CHUNK = 0x0131;
constexpr USHORT SETUP_OBJECT_TRACKS_CHUNK = 0x0141;
// Inside the camera's and a light's tracks chunk; an object's tracks are a node's, under the
// host's own chunk ids for a node's position, rotation and scale.
constexpr USHORT POSITION_TRACK_CHUNK = 0x0001;
constexpr USHORT TARGET_TRACK_CHUNK = 0x0002;
constexpr USHORT UP_TRACK_CHUNK = 0x0003;

void WritePoint(ISave* isave, const Point3& p) {
    WriteFloat(isave, p.x);
    WriteFloat(isave, p.y);
    WriteFloat(isave, p.z);
}

void WriteColor(ISave* isave, const Color& c) {
    WritePoint(isave, {c.r, c.g, c.b});
}

void WriteTrack(ISave* isave, USHORT id, const ParamTrack& track) {
    isave->BeginChunk(id);
    SaveTrackValues(track, isave);
    isave->EndChunk();
}

bool IsFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool IsFinite(const ParamTrack& track) {
    if (!IsFinite(std::get<Point3>(track.Constant()))) return false;
    for (const ParamKey& key : track.Keys())
        if (!IsFinite(std::get<Point3>(key.value))) return false;
    return true;
}

/// An object's transform as its fixed chunk alone says it: still, unscaled, the rotation in
/// degrees.
NodeTransform StillTransform(const Point3& position, const Point3& rotationDegrees) {
    NodeTransform tm;
    tm.SetTracks(ConstantPointTrack(position), ConstantPointTrack(RadiansOf(rotationDegrees)),
                 ConstantPointTrack(Point3(1.0f, 1.0f, 1.0f)));
    return tm;
}

// Reads the fields of one open chunk, remembering the offset of each so that a value found
// wrong afterwards is reported where it lies in the file.
class FieldReader {
public:
    FieldReader(MemoryLoad& iload, const std::string& name) : iload(iload), name(name) {}

    float Float() {
        Mark();
        float v = 0.0f;
        if (ReadFloat(&iload, &v) != IO_OK) Fail("the chunk ends inside a value");
        if (!std::isfinite(v)) Fail("a value is not a finite number");
        return v;
    }
    int Int() {
        Mark();
        int v = 0;
        if (ReadInt(&iload, &v) != IO_OK) Fail("the chunk ends inside a value");
        return v;
    }
    Point3 Point() {
        Point3 p;
        p.x = Float();
        std::uint64_t first = last;
        p.y = Float();
        p.z = Float();
        last = first;
        return p;
    }
    Color Colour() {
        Point3 p = Point();
        return {p.x, p.y, p.z};
    }

    /// The Point3 tracks of the open chunk, one sub-chunk each under the ids of `parts`, in
    /// place of what they hold; a part left out keeps its track. Fails at the chunk's start
    /// for a track that is damaged or not finite.
    void Tracks(std::initializer_list<std::pair<USHORT, ParamTrack*>> parts, const char* what) {
        Mark();
        std::uint64_t chunkStart = last - CHUNK_HEADER_SIZE;
        IOResult res = LoadChunks(&iload, [&](USHORT id) {
            for (auto [partId, track] : parts)
                if (id == partId) {
                    ParamTrack loaded = *track;
                    if (LoadTrackValues(&iload, loaded) != IO_OK || !IsFinite(loaded))
                        return IO_ERROR;
                    *track = std::move(loaded);
                }
            return IO_OK;
        });
        last = chunkStart;
        if (res != IO_OK) Fail(std::string("damaged ") + what + " keys");
    }

    /// Fails at the start of the value read last.
    [[noreturn]] void Fail(const std::string& message) const {
        throw SceneError::InSceneFile(name, last, message);
    }

private:
    void Mark() { last = iload.CurrentOffset(); }

    MemoryLoad& iload;
    const std::string& name;
    std::uint64_t last = 0;
};

} // namespace

std::ostream& operator<<(std::ostream& os, const LightSetup& light) {
    return os << "LightSetup(" << light.position << ", " << light.color << " x " << light.multiplier
              << ")";
}

Primitive ObjectSetup::MakePrimitive(TimeValue t) const {
    Point3 position = PointAt(transform.Position(), t);
    Point3 scale = PointAt(transform.Scale(), t);
    Point3 extent(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    if (shape == Shape::SPHERE) return Primitive::Sphere(position, radius * extent.x);
    // The scale's sizes go into the shape and its signs into a mirror, which leaves the
    // placement rigid, as the renderer's rays need.
    Point3 mirror(std::copysign(1.0f, scale.x), std::copysign(1.0f, scale.y),
                  std::copysign(1.0f, scale.z));
    Matrix3 placement = PlacementMatrix(position, PointAt(transform.Rotation(), t), mirror);
    if (shape == Shape::PLANE)
        return Primitive::Plane(placement, size.x * extent.x, size.y * extent.y);
    return Primitive::Box(placement, size * extent);
}

std::string ObjectSetup::Problem() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto positives = [&](const Point3& v) {
        return shape == Shape::SPHERE
                   ? positive(v.x)
                   : positive(v.x) && positive(v.y) && (shape == Shape::PLANE || positive(v.z));
    };
    const char* sizes = shape == Shape::PLANE ? "a plane's sizes"
                        : shape == Shape::BOX ? "a box's sizes"
                                              : "a sphere's radius";
    const Point3 unscaled = shape == Shape::SPHERE ? Point3(radius, radius, radius) : size;
    if (!positives(unscaled)) return std::string(sizes) + " must be positive";
    std::vector<TimeValue> times =
        KeyTimes({&transform.Position(), &transform.Rotation(), &transform.Scale()});
    if (times.empty()) times.push_back(0);
    for (TimeValue t : times) {
        const std::string at = transform.Position().IsAnimated() ||
                                       transform.Rotation().IsAnimated() ||
                                       transform.Scale().IsAnimated()
                                   ? " at time " + std::to_string(t)
                                   : "";
        Point3 scale = PointAt(transform.Scale(), t);
        if (shape == Shape::SPHERE && !(scale.x == scale.y && scale.y == scale.z))
            return "a sphere's scale must be the same on every axis" + at;
        Point3 extent(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
        if (!positives(Point3(unscaled.x * extent.x, unscaled.y * extent.y, unscaled.z * extent.z)))
            return std::string(sizes) + " must be positive and finite when scaled" + at;
        Matrix3 placement =
            PlacementMatrix(PointAt(transform.Position(), t), PointAt(transform.Rotation(), t));
        if (!HasFiniteInverse(placement))
            return "the placement has no inverse in single precision" + at;
    }
    return {};
}

std::ostream& operator<<(std::ostream& os, const ObjectSetup& o) {
    os << "ObjectSetup(" << o.shape << ", " << o.transform;
    if (o.shape == Shape::SPHERE)
        os << ", radius " << o.radius;
    else
        os << ", size " << o.size;
    return os << ", material " << o.material << ")";
}

namespace {

CameraSetup DefaultStillCamera() {
    CameraSetup camera;
    camera.position = {0.0f, -200.0f, 80.0f};
    camera.target = {0.0f, 0.0f, 0.0f};
    return camera;
}

} // namespace

SceneCamera::SceneCamera() : SceneCamera(DefaultStillCamera()) {}

SceneCamera::SceneCamera(const CameraSetup& still)
    : position(ConstantPointTrack(still.position)), target(ConstantPointTrack(still.target)),
      up(ConstantPointTrack(still.up)), fov(still.fov), width(still.width), height(still.height) {}

CameraSetup SceneCamera::At(TimeValue t) const {
    return {PointAt(position, t), PointAt(target, t), PointAt(up, t), fov, width, height};
}

std::vector<TimeValue> SceneCamera::KeyTimes() const {
    return ::KeyTimes({&position, &target, &up});
}

CameraProblem SceneCamera::Problem(TimeValue* when) const {
    std::vector<TimeValue> times = KeyTimes();
    if (times.empty()) return Camera::Problem(At(0));
    for (TimeValue t : times)
        if (CameraProblem problem = Camera::Problem(At(t))) {
            problem.message += " at time " + std::to_string(t);
            if (when) *when = t;
            return problem;
        }
    return {};
}

void SceneCamera::Place(TimeValue t, const CameraSetup& view, BOOL animating) {
    position.Set(t, view.position, animating);
    target.Set(t, view.target, animating);
    up.Set(t, view.up, animating);
}

std::ostream& operator<<(std::ostream& os, const SceneCamera& c) {
    return os << "SceneCamera(position " << c.position << ", target " << c.target << ", up " << c.up
              << ", fov " << c.fov << ", " << c.width << "x" << c.height << ")";
}

bool operator==(const CameraSetup& a, const CameraSetup& b) {
    return a.position == b.position && a.target == b.target && a.up == b.up && a.fov == b.fov &&
           a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& os, const SceneSetup& s) {
    os << "SceneSetup(time " << s.time << ", " << s.camera << ", background " << s.background
       << ", ambient " << s.ambientLight << ", lights [";
    for (std::size_t i = 0; i < s.lights.size(); ++i) os << (i ? ", " : "") << s.lights[i];
    os << "], objects [";
    for (std::size_t i = 0; i < s.objects.size(); ++i) os << (i ? ", " : "") << s.objects[i];
    return os << "])";
}

std::vector<unsigned char> EncodeSceneSetup(const SceneSetup& s) {
    std::vector<unsigned char> bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(SETUP_TIME_CHUNK);
    WriteInt(&isave, s.time);
    isave.EndChunk();

    const CameraSetup still = s.camera.At(s.time);
    isave.BeginChunk(SETUP_CAMERA_CHUNK);
    WritePoint(&isave, still.position);
    WritePoint(&isave, still.target);
    WritePoint(&isave, still.up);
    WriteFloat(&isave, still.fov);
    WriteInt(&isave, still.width);
    WriteInt(&isave, still.height);
    isave.EndChunk();
    if (SceneCamera(still) != s.camera) {
        isave.BeginChunk(SETUP_CAMERA_TRACKS_CHUNK);
        WriteTrack(&isave, POSITION_TRACK_CHUNK, s.camera.position);
        WriteTrack(&isave, TARGET_TRACK_CHUNK, s.camera.target);
        WriteTrack(&isave, UP_TRACK_CHUNK, s.camera.up);
        isave.EndChunk();
    }

    isave.BeginChunk(SETUP_BACKGROUND_CHUNK);
    WriteColor(&isave, s.background);
    isave.EndChunk();
    isave.BeginChunk(SETUP_AMBIENT_CHUNK);
    WriteColor(&isave, s.ambientLight);
    isave.EndChunk();

    for (const LightSetup& light : s.lights) {
        isave.BeginChunk(SETUP_LIGHT_CHUNK);
        WritePoint(&isave, light.PositionAt(s.time));
        WriteColor(&isave, light.color);
        WriteFloat(&isave, light.multiplier);
        isave.EndChunk();
        if (light.position.IsAnimated()) {
            isave.BeginChunk(SETUP_LIGHT_TRACKS_CHUNK);
            WriteTrack(&isave, POSITION_TRACK_CHUNK, light.position);
            isave.EndChunk();
        }
    }
    for (const ObjectSetup& o : s.objects) {
        const NodeTransform& tm = o.transform;
        Point3 position = PointAt(tm.Position(), s.time);
        Point3 rotation = DegreesOf(PointAt(tm.Rotation(), s.time));
        isave.BeginChunk(SETUP_OBJECT_CHUNK);
        WriteInt(&isave, static_cast<int>(o.shape));
        WritePoint(&isave, position);
        WritePoint(&isave, rotation);
        WritePoint(&isave, o.size);
        WriteFloat(&isave, o.radius);
        WriteInt(&isave, o.material);
        isave.EndChunk();
        if (StillTransform(position, rotation) != tm) {
            isave.BeginChunk(SETUP_OBJECT_TRACKS_CHUNK);
            WriteTrack(&isave, NODE_POSITION_CHUNK, tm.Position());
            WriteTrack(&isave, NODE_ROTATION_CHUNK, tm.Rotation());
            WriteTrack(&isave, NODE_SCALE_CHUNK, tm.Scale());
            isave.EndChunk();
        }
    }
    return bytes;
}

SceneSetup DecodeSceneSetup(std::span<const unsigned char> file, std::size_t start, std::size_t end,
                            const std::function<bool(int)>& isMaterialRoot,
                            const std::string& name) {
    SceneSetup s;
    MemoryLoad iload(file.first(std::min(end, file.size())), start);
    bool sawCamera = false;
    IOResult res = LoadChunks(&iload, [&](USHORT id) {
        std::uint64_t chunkStart = iload.CurrentOffset() - CHUNK_HEADER_SIZE;
        FieldReader in(iload, name);
        auto checkCamera = [&] {
            if (CameraProblem problem = s.camera.Problem())
                throw SceneError::InSceneFile(name, chunkStart,
                                              "bad camera: " + problem.message + " (" +
                                                  problem.expected + ")");
        };
        auto checkObject = [&](const ObjectSetup& o) {
            if (std::string problem = o.Problem(); !problem.empty())
                throw SceneError::InSceneFile(name, chunkStart, "bad object: " + problem);
        };
        switch (id) {
        case SETUP_TIME_CHUNK:
            s.time = in.Int();
            break;
        case SETUP_CAMERA_CHUNK: {
            CameraSetup c;
            c.position = in.Point();
            c.target = in.Point();
            c.up = in.Point();
            c.fov = in.Float();
            c.width = in.Int();
            c.height = in.Int();
            s.camera = SceneCamera(c);
            checkCamera();
            sawCamera = true;
            break;
        }
        case SETUP_CAMERA_TRACKS_CHUNK:
            if (!sawCamera) in.Fail("camera keys before the camera");
            in.Tracks({{POSITION_TRACK_CHUNK, &s.camera.position},
                       {TARGET_TRACK_CHUNK, &s.camera.target},
                       {UP_TRACK_CHUNK, &s.camera.up}},
                      "camera");
            checkCamera();
            break;
        case SETUP_BACKGROUND_CHUNK:
            s.background = in.Colour();
            break;
        case SETUP_AMBIENT_CHUNK:
            s.ambientLight = in.Colour();
            break;
        case SETUP_LIGHT_CHUNK: {
            LightSetup light;
            light.position = ConstantPointTrack(in.Point());
            light.color = in.Colour();
            light.multiplier = in.Float();
            s.lights.push_back(light);
            break;
        }
        case SETUP_LIGHT_TRACKS_CHUNK:
            if (s.lights.empty()) in.Fail("light keys before any light");
            in.Tracks({{POSITION_TRACK_CHUNK, &s.lights.back().position}}, "light");
            break;
        case SETUP_OBJECT_CHUNK: {
            ObjectSetup o;
            int shape = in.Int();
            if (shape < static_cast<int>(Shape::PLANE) || shape > static_cast<int>(Shape::BOX))
                in.Fail("unknown object shape " + std::to_string(shape));
            o.shape = static_cast<Shape>(shape);
            Point3 position = in.Point();
            Point3 rotation = in.Point();
            o.transform = StillTransform(position, rotation);
            o.size = in.Point();
            o.radius = in.Float();
            checkObject(o);
            o.material = in.Int();
            if (o.material != ObjectSetup::NO_MATERIAL && !isMaterialRoot(o.material))
                in.Fail("object " + std::to_string(s.objects.size()) + " refers to root " +
                        std::to_string(o.material) + ", which is no material");
            s.objects.push_back(o);
            break;
        }
        case SETUP_OBJECT_TRACKS_CHUNK: {
            if (s.objects.empty()) in.Fail("object keys before any object");
            ObjectSetup& o = s.objects.back();
            ParamTrack position = o.transform.Position(), rotation = o.transform.Rotation(),
                       scale = o.transform.Scale();
            in.Tracks({{NODE_POSITION_CHUNK, &position},
                       {NODE_ROTATION_CHUNK, &rotation},
                       {NODE_SCALE_CHUNK, &scale}},
                      "object");
            o.transform.SetTracks(position, rotation, scale);
            checkObject(o);
            break;
        }
        default:
            break;
        }
        return IO_OK;
    });
    // The reader stays at the header it refused.
    if (res != IO_OK)
        throw SceneError::InSceneFile(name, iload.CurrentOffset(),
                                      "damaged application data: a chunk runs past its end");
    if (!sawCamera)
        throw SceneError::InSceneFile(name, start, "the application data has no camera");
    return s;
}
