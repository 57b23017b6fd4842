// The program's setup in the application chunk: written and read back exactly, and read data
// that is damaged refused at its offset in the file.
#include "app/base/app_error.h"
#include "app/scene/angles.h"
#include "app/scene/scene_setup.h"
#include "host/core/chunk_io.h"
#include "host/core/iload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

ParamTrack Keys(std::vector<std::pair<TimeValue, Point3>> keys) {
    ParamTrack track = ConstantPointTrack(Point3());
    std::vector<ParamKey> paramKeys;
    for (auto [t, p] : keys) paramKeys.push_back({t, p});
    track.SetKeys(paramKeys);
    return track;
}

LightSetup Light(const Point3& position, const Color& color, float multiplier) {
    return {ConstantPointTrack(position), color, multiplier};
}

ObjectSetup Object(Shape shape, const Point3& position, const Point3& rotationDegrees,
                   const Point3& size, float radius, int material) {
    ObjectSetup o;
    o.shape = shape;
    o.transform.SetTracks(ConstantPointTrack(position),
                          ConstantPointTrack(RadiansOf(rotationDegrees)),
                          ConstantPointTrack(Point3(1, 1, 1)));
    o.size = size;
    o.radius = radius;
    o.material = material;
    return o;
}

/// Every part of a setup that may be keyed, keyed or not.
SceneSetup RichSetup(bool keyed = true) {
    SceneSetup s;
    s.time = -480;
    s.camera = SceneCamera({{1.5f, -200.25f, 80}, {0, 0.1f, 3}, {0, 0.2f, 1}, 37.5f, 321, 123});
    s.background = {0.1f, 0.2f, 0.3f};
    s.ambientLight = {0.01f, 0.02f, 0.03f};
    s.lights = {Light({100, -100, 200}, {1, 0.5f, 0.25f}, 1.5f), Light({-1e-7f, 0, 3e7f}, {}, 0)};
    ObjectSetup plane = Object(Shape::PLANE, {0, 0, -1}, {10, 20, 30}, {400, 300, 0}, 1, 2);
    ObjectSetup sphere = Object(Shape::SPHERE, {5, 6, 7}, {}, {1, 1, 1}, 0.125f, -1);
    ObjectSetup box = Object(Shape::BOX, {-5, 0, 2}, {0, 45, 0}, {1, 2, 3}, 1, 0);
    if (keyed) {
        s.camera.position = Keys({{-480, {1.5f, -200.25f, 80}}, {160, {10, -150, 60}}});
        s.camera.up = Keys({{0, {0, 0.2f, 1}}, {320, {0.1f, 0, 1}}});
        s.lights[1].position = Keys({{0, {-1e-7f, 0, 3e7f}}, {48, {1, 2, 3}}});
        const NodeTransform& tm = sphere.transform;
        sphere.transform.SetTracks(Keys({{0, {5, 6, 7}}, {160, {-5, 6, 70}}}), tm.Rotation(),
                                   Keys({{0, {1, 1, 1}}, {320, {2.5f, 2.5f, 2.5f}}}));
        // A rotation no float of degrees says, which the still chunk cannot keep.
        box.transform.SetTracks(box.transform.Position(),
                                ConstantPointTrack(Point3(0.1234567f, 0, 0)),
                                ConstantPointTrack(Point3(1, -2, 0.5f)));
    }
    s.objects = {plane, sphere, box};
    return s;
}

/// The setup's bytes as the payload of a chunk in a file after `lead` bytes of other data,
/// the way the application chunk sits in a scene file.
struct FileWithSetup {
    explicit FileWithSetup(const SceneSetup& setup, std::size_t lead = 30) : start(lead) {
        bytes.assign(lead, 0xAA);
        std::vector<unsigned char> payload = EncodeSceneSetup(setup);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        end = bytes.size();
        bytes.insert(bytes.end(), 7, 0xBB); // what follows the chunk
    }
    SceneSetup Decode(int roots = 3) const {
        return DecodeSceneSetup(
            bytes, start, end, [roots](int i) { return i >= 0 && i < roots; }, "scene.vsc");
    }
    /// The file offsets of the chunks with `id` in the setup, past their headers.
    std::vector<std::size_t> PayloadsOf(USHORT id) const {
        std::vector<std::size_t> payloads;
        MemoryLoad iload(std::span<const unsigned char>(bytes).first(end), start);
        while (iload.OpenChunk() == IO_OK) {
            if (iload.CurChunkID() == id)
                payloads.push_back(static_cast<std::size_t>(iload.CurrentOffset()));
            iload.CloseChunk();
        }
        return payloads;
    }
    /// The first of them, or 0.
    std::size_t PayloadOf(USHORT id) const {
        std::vector<std::size_t> payloads = PayloadsOf(id);
        return payloads.empty() ? 0 : payloads.front();
    }
    std::vector<unsigned char> bytes;
    std::size_t start;
    std::size_t end;
};

// The chunk ids and field layout are the file format; the offsets below follow from them.
constexpr USHORT CAMERA_CHUNK = 0x0110;
constexpr USHORT CAMERA_TRACKS_CHUNK = 0x0111;
constexpr USHORT LIGHT_TRACKS_CHUNK = 0x0131;
constexpr USHORT OBJECT_CHUNK = 0x0140;
constexpr USHORT OBJECT_TRACKS_CHUNK = 0x0141;

TEST(SceneSetupFile, ReadsBackExactlyWhatWasWritten) {
    for (bool keyed : {false, true}) {
        SceneSetup written = RichSetup(keyed);
        FileWithSetup file(written);
        EXPECT_EQ(file.Decode(), written) << written;
        // Keys come in chunks of their own, which a setup without them does without: its
        // file is laid out as files were before there were keys, and reads as they do.
        for (USHORT tracks : {CAMERA_TRACKS_CHUNK, LIGHT_TRACKS_CHUNK, OBJECT_TRACKS_CHUNK})
            EXPECT_EQ(file.PayloadOf(tracks) != 0, keyed) << std::hex << tracks;
    }
    SceneSetup bare;
    bare.lights.clear();
    EXPECT_EQ(FileWithSetup(bare).Decode(), bare) << "no lights stay no lights";
}

TEST(SceneSetupFile, TheStillChunksHoldTheValuesAtTheScenesTime) {
    // What a reader that knows nothing of keys shows: the scene as it stands at its time.
    SceneSetup keyed = RichSetup();
    FileWithSetup file(keyed);
    for (USHORT tracks : {CAMERA_TRACKS_CHUNK, LIGHT_TRACKS_CHUNK, OBJECT_TRACKS_CHUNK})
        for (std::size_t at : file.PayloadsOf(tracks))
            PutLE16(file.bytes.data() + at - 6, 0x7777); // an id no reader knows, skipped
    SceneSetup still = file.Decode();
    EXPECT_EQ(still.camera, SceneCamera(keyed.camera.At(keyed.time)));
    for (std::size_t i = 0; i < keyed.lights.size(); ++i)
        EXPECT_EQ(still.lights[i], Light(keyed.lights[i].PositionAt(keyed.time),
                                         keyed.lights[i].color, keyed.lights[i].multiplier))
            << i;
    for (std::size_t i = 0; i < keyed.objects.size(); ++i)
        EXPECT_EQ(still.objects[i].MakePrimitive(0).ObjectToWorld().GetTrans(),
                  keyed.objects[i].MakePrimitive(keyed.time).ObjectToWorld().GetTrans())
            << i;
}

struct Damage {
    const char* name;
    USHORT chunk;
    std::size_t at;     // offset of the damaged field in the chunk's payload
    std::uint32_t word; // what is written there
    long faultAt;       // from the payload; the chunk's header starts 6 bytes before it
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const Damage& d) {
    return os << d.name;
}

class DamagedSetup : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSetup, IsRefusedAtTheFault) {
    const Damage& d = GetParam();
    FileWithSetup file(RichSetup());
    std::size_t payload = file.PayloadOf(d.chunk);
    ASSERT_NE(payload, 0u);
    PutLE32(file.bytes.data() + payload + d.at, d.word);
    try {
        file.Decode();
        ADD_FAILURE() << d << ": accepted";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.what(), "scene.vsc:" + std::to_string(static_cast<long>(payload) + d.faultAt) +
                                ": " + d.message)
            << d;
    }
}

const std::uint32_t NAN_WORD = 0x7FC00000;
const std::uint32_t INF_WORD = 0x7F800000;

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSetup,
    ::testing::Values(
        // Object: shape, position (3), rotation (3), size (3), radius, material.
        Damage{"UnknownShape", OBJECT_CHUNK, 0, 3, 0, "unknown object shape 3"},
        Damage{"NegativeShape", OBJECT_CHUNK, 0, 0xFFFFFFFF, 0, "unknown object shape -1"},
        Damage{"NotAFinitePosition", OBJECT_CHUNK, 8, NAN_WORD, 8,
               "a value is not a finite number"},
        Damage{"MaterialBeyondTheRoots", OBJECT_CHUNK, 44, 3, 44,
               "object 0 refers to root 3, which is no material"},
        Damage{"NegativeSize", OBJECT_CHUNK, 28, 0xBF800000, -6,
               "bad object: a plane's sizes must be positive"},
        // Camera: position, target, up (3 each), fov, width, height.
        Damage{"InfiniteFov", CAMERA_CHUNK, 36, INF_WORD, 36, "a value is not a finite number"},
        Damage{"ZeroWidth", CAMERA_CHUNK, 40, 0, -6,
               "bad camera: an image 0 pixels wide (expected a whole number from 1 to 16384)"},
        Damage{"HugeHeight", CAMERA_CHUNK, 44, 1u << 30, -6,
               "bad camera: an image 1073741824 pixels high (expected a whole number from 1 to "
               "16384)"},
        // Tracks: a chunk a part (position first), holding the constant (12), the key count,
        // then each key's time and value.
        Damage{"NotAFiniteKey", OBJECT_TRACKS_CHUNK, 6 + 12 + 4 + 4, NAN_WORD, -6,
               "damaged object keys"},
        Damage{"KeysOutOfOrder", LIGHT_TRACKS_CHUNK, 6 + 12 + 4 + 16 + 0, 0, -6,
               "damaged light keys"},
        Damage{"ATrackLongerThanItsChunk", CAMERA_TRACKS_CHUNK, 6 + 12, 1000, -6,
               "damaged camera keys"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneSetupFile, AChunkTooShortOrTooLongIsRefusedWhereItFails) {
    struct Length {
        std::uint32_t length;
        long faultAt; // from the time chunk's payload
        const char* message;
    };
    const Length lengths[] = {
        {2, 0, "the chunk ends inside a value"},
        {1000, -6, "damaged application data: a chunk runs past its end"},
    };
    for (const Length& l : lengths) {
        FileWithSetup file(RichSetup());
        std::size_t time = file.PayloadOf(0x0100);
        PutLE32(file.bytes.data() + time - 4, l.length);
        try {
            file.Decode();
            ADD_FAILURE() << "length " << l.length << " accepted";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.what(), "scene.vsc:" + std::to_string(static_cast<long>(time) + l.faultAt) +
                                    ": " + l.message)
                << "length " << l.length;
        }
    }
}

TEST(SceneSetupFile, DataWithoutACameraIsRefused) {
    std::vector<unsigned char> file(12, 0);
    try {
        DecodeSceneSetup(
            file, 12, 12, [](int) { return false; }, "scene.vsc");
        ADD_FAILURE() << "accepted";
    } catch (const SceneError& e) {
        EXPECT_EQ(std::string(e.what()), "scene.vsc:12: the application data has no camera");
    }
}

/// `setup` written, with its chunk `removed` taken out, read back.
SceneSetup DecodeWithout(const SceneSetup& setup, USHORT removed) {
    FileWithSetup file(setup);
    std::size_t payload = file.PayloadOf(removed);
    std::uint32_t length = GetLE32(file.bytes.data() + payload - 4) + 6;
    file.bytes.erase(file.bytes.begin() + static_cast<long>(payload - 6),
                     file.bytes.begin() + static_cast<long>(payload - 6 + length));
    file.end -= length;
    return file.Decode();
}

TEST(SceneSetupFile, KeysThatMakeNoSenseAreRefusedAtTheirChunk) {
    struct Case {
        const char* name;
        std::function<void(SceneSetup&)> spoil;
        USHORT removed; // a chunk taken out of the file, or 0
        USHORT blamed;
        int which; // of the chunks with that id
        const char* message;
    };
    const Case cases[] = {
        {"ObjectKeysWithoutTheirObject", [](SceneSetup& s) { s.objects = {s.objects[1]}; },
         OBJECT_CHUNK, OBJECT_TRACKS_CHUNK, 0, "object keys before any object"},
        {"CameraOnItsTargetAtAKey",
         [](SceneSetup& s) {
             s.camera.target = Keys({{0, {0, 0, 0}}, {160, {10, -150, 60}}});
         },
         0, CAMERA_TRACKS_CHUNK, 0,
         "bad camera: the target is at the camera's position at time 160 (expected a target "
         "away from the position)"},
        {"SphereOfTwoScales",
         [](SceneSetup& s) {
             const NodeTransform& tm = s.objects[1].transform;
             s.objects[1].transform.SetTracks(tm.Position(), tm.Rotation(),
                                              Keys({{0, {1, 1, 1}}, {20, {1, 2, 1}}}));
         },
         0, OBJECT_TRACKS_CHUNK, 0,
         "bad object: a sphere's scale must be the same on every axis at time 20"},
        {"BoxScaledPastSinglePrecision",
         [](SceneSetup& s) {
             const NodeTransform& tm = s.objects[2].transform;
             s.objects[2].transform.SetTracks(tm.Position(), tm.Rotation(),
                                              ConstantPointTrack(Point3(1, 1, 3e38f)));
         },
         0, OBJECT_TRACKS_CHUNK, 1,
         "bad object: a box's sizes must be positive and finite when scaled"},
    };
    for (const Case& c : cases) {
        SceneSetup setup = RichSetup();
        c.spoil(setup);
        FileWithSetup file(setup);
        std::size_t blamed = file.PayloadsOf(c.blamed)[static_cast<std::size_t>(c.which)] - 6;
        try {
            if (c.removed)
                DecodeWithout(setup, c.removed);
            else
                file.Decode();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(": ") + c.message), std::string::npos)
                << c.name << ": " << e.what();
            if (!c.removed) {
                EXPECT_EQ(std::string(e.what()).substr(0, std::string(e.what()).find(": ")),
                          "scene.vsc:" + std::to_string(blamed))
                    << c.name;
            }
        }
    }
}

TEST(SceneCamera, PlacingItKeysAsAnEditDoes) {
    const CameraSetup view{{10, -100, 50}, {0, 0, 5}, {0, 0, 1}, 45.0f, 64, 48};
    struct Case {
        const char* name;
        bool keyed;     // the camera's position has keys to begin with
        BOOL animating; // auto key
        bool keysAfter; // the placement is keys at time 160
    } cases[] = {
        {"StillStaysStill", false, FALSE, false},
        {"AutoKeyKeys", false, TRUE, true},
        {"KeysTakeAKeyWithoutAutoKey", true, FALSE, true},
    };
    for (const Case& c : cases) {
        SceneCamera camera;
        if (c.keyed) camera.position = Keys({{0, {0, -200, 80}}, {320, {0, -100, 80}}});
        const SceneCamera before = camera;
        camera.Place(160, view, c.animating);
        EXPECT_EQ(camera.At(160).position, view.position) << c.name;
        EXPECT_EQ(camera.At(160).target, view.target) << c.name;
        EXPECT_EQ(camera.position.IsAnimated() != FALSE, c.keysAfter) << c.name;
        if (c.keysAfter) {
            EXPECT_EQ(camera.At(0).position, before.At(0).position)
                << c.name << ": the time before the edit keeps its place";
        }
        EXPECT_EQ(camera.width, 640) << "the image size is the scene's, not the view's";
    }
}

} // namespace
