// The program's setup in the application chunk: written and read back exactly, and read data
// that is damaged refused at its offset in the file.
#include "app/base/app_error.h"
#include "app/scene/scene_setup.h"
#include "host/core/chunk_io.h"
#include "host/core/iload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

SceneSetup RichSetup() {
    SceneSetup s;
    s.time = -480;
    s.camera = {{1.5f, -200.25f, 80}, {0, 0.1f, 3}, {0, 0.2f, 1}, 37.5f, 321, 123};
    s.background = {0.1f, 0.2f, 0.3f};
    s.ambientLight = {0.01f, 0.02f, 0.03f};
    s.lights = {{{100, -100, 200}, {1, 0.5f, 0.25f}, 1.5f}, {{-1e-7f, 0, 3e7f}, {0, 0, 0}, 0}};
    ObjectSetup plane{Shape::PLANE, {0, 0, -1}, {10, 20, 30}, {400, 300, 0}, 1, 2};
    ObjectSetup sphere{Shape::SPHERE, {5, 6, 7}, {}, {1, 1, 1}, 0.125f, ObjectSetup::NO_MATERIAL};
    ObjectSetup box{Shape::BOX, {-5, 0, 2}, {0, 45, 0}, {1, 2, 3}, 1, 0};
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
    /// The file offset of the first chunk with `id` in the setup, past its header.
    std::size_t PayloadOf(USHORT id) const {
        MemoryLoad iload(std::span<const unsigned char>(bytes).first(end), start);
        while (iload.OpenChunk() == IO_OK) {
            if (iload.CurChunkID() == id) return static_cast<std::size_t>(iload.CurrentOffset());
            iload.CloseChunk();
        }
        return 0;
    }
    std::vector<unsigned char> bytes;
    std::size_t start;
    std::size_t end;
};

TEST(SceneSetupFile, ReadsBackExactlyWhatWasWritten) {
    SceneSetup written = RichSetup();
    EXPECT_EQ(FileWithSetup(written).Decode(), written) << written;
    SceneSetup bare;
    bare.lights.clear();
    EXPECT_EQ(FileWithSetup(bare).Decode(), bare) << "no lights stay no lights";
}

// The chunk ids and field layout are the file format; these offsets follow from them.
constexpr USHORT CAMERA_CHUNK = 0x0110;
constexpr USHORT OBJECT_CHUNK = 0x0140;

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
               "16384)"}),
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

} // namespace
