#include "app/scene/scene_setup.h"

#include "app/base/app_error.h"
#include "host/core/iload.h"
#include "host/core/isave.h"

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

void WritePoint(ISave* isave, const Point3& p) {
    WriteFloat(isave, p.x);
    WriteFloat(isave, p.y);
    WriteFloat(isave, p.z);
}

void WriteColor(ISave* isave, const Color& c) {
    WritePoint(isave, {c.r, c.g, c.b});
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

Primitive ObjectSetup::MakePrimitive() const {
    switch (shape) {
    case Shape::PLANE:
        return Primitive::Plane(position, rotation, size.x, size.y);
    case Shape::BOX:
        return Primitive::Box(position, rotation, size);
    case Shape::SPHERE:
        break;
    }
    return Primitive::Sphere(position, radius);
}

std::string ObjectSetup::Problem() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    switch (shape) {
    case Shape::PLANE:
        if (!positive(size.x) || !positive(size.y)) return "a plane's sizes must be positive";
        break;
    case Shape::BOX:
        if (!positive(size.x) || !positive(size.y) || !positive(size.z))
            return "a box's sizes must be positive";
        break;
    case Shape::SPHERE:
        if (!positive(radius)) return "a sphere's radius must be positive";
        break;
    }
    return {};
}

std::ostream& operator<<(std::ostream& os, const ObjectSetup& o) {
    os << "ObjectSetup(" << o.shape << " at " << o.position;
    if (o.shape == Shape::SPHERE)
        os << ", radius " << o.radius;
    else
        os << ", rotation " << o.rotation << ", size " << o.size;
    return os << ", material " << o.material << ")";
}

CameraSetup SceneSetup::DefaultCamera() {
    CameraSetup camera;
    camera.position = {0.0f, -200.0f, 80.0f};
    camera.target = {0.0f, 0.0f, 0.0f};
    return camera;
}

bool operator==(const CameraSetup& a, const CameraSetup& b) {
    return a.position == b.position && a.target == b.target && a.up == b.up && a.fov == b.fov &&
           a.width == b.width && a.height == b.height;
}

bool operator==(const SceneSetup& a, const SceneSetup& b) {
    return a.time == b.time && a.camera == b.camera && a.background == b.background &&
           a.ambientLight == b.ambientLight && a.lights == b.lights && a.objects == b.objects;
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

    isave.BeginChunk(SETUP_CAMERA_CHUNK);
    WritePoint(&isave, s.camera.position);
    WritePoint(&isave, s.camera.target);
    WritePoint(&isave, s.camera.up);
    WriteFloat(&isave, s.camera.fov);
    WriteInt(&isave, s.camera.width);
    WriteInt(&isave, s.camera.height);
    isave.EndChunk();

    isave.BeginChunk(SETUP_BACKGROUND_CHUNK);
    WriteColor(&isave, s.background);
    isave.EndChunk();
    isave.BeginChunk(SETUP_AMBIENT_CHUNK);
    WriteColor(&isave, s.ambientLight);
    isave.EndChunk();

    for (const LightSetup& light : s.lights) {
        isave.BeginChunk(SETUP_LIGHT_CHUNK);
        WritePoint(&isave, light.position);
        WriteColor(&isave, light.color);
        WriteFloat(&isave, light.multiplier);
        isave.EndChunk();
    }
    for (const ObjectSetup& o : s.objects) {
        isave.BeginChunk(SETUP_OBJECT_CHUNK);
        WriteInt(&isave, static_cast<int>(o.shape));
        WritePoint(&isave, o.position);
        WritePoint(&isave, o.rotation);
        WritePoint(&isave, o.size);
        WriteFloat(&isave, o.radius);
        WriteInt(&isave, o.material);
        isave.EndChunk();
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
        switch (id) {
        case SETUP_TIME_CHUNK:
            s.time = in.Int();
            break;
        case SETUP_CAMERA_CHUNK: {
            CameraSetup& c = s.camera;
            c.position = in.Point();
            c.target = in.Point();
            c.up = in.Point();
            c.fov = in.Float();
            c.width = in.Int();
            c.height = in.Int();
            if (CameraProblem problem = Camera::Problem(c))
                throw SceneError::InSceneFile(name, chunkStart,
                                              "bad camera: " + problem.message + " (" +
                                                  problem.expected + ")");
            sawCamera = true;
            break;
        }
        case SETUP_BACKGROUND_CHUNK:
            s.background = in.Colour();
            break;
        case SETUP_AMBIENT_CHUNK:
            s.ambientLight = in.Colour();
            break;
        case SETUP_LIGHT_CHUNK: {
            LightSetup light;
            light.position = in.Point();
            light.color = in.Colour();
            light.multiplier = in.Float();
            s.lights.push_back(light);
            break;
        }
        case SETUP_OBJECT_CHUNK: {
            ObjectSetup o;
            int shape = in.Int();
            if (shape < static_cast<int>(Shape::PLANE) || shape > static_cast<int>(Shape::BOX))
                in.Fail("unknown object shape " + std::to_string(shape));
            o.shape = static_cast<Shape>(shape);
            o.position = in.Point();
            o.rotation = in.Point();
            o.size = in.Point();
            o.radius = in.Float();
            if (std::string problem = o.Problem(); !problem.empty())
                throw SceneError::InSceneFile(name, chunkStart, "bad object: " + problem);
            o.material = in.Int();
            if (o.material != ObjectSetup::NO_MATERIAL && !isMaterialRoot(o.material))
                in.Fail("object " + std::to_string(s.objects.size()) + " refers to root " +
                        std::to_string(o.material) + ", which is no material");
            s.objects.push_back(o);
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
