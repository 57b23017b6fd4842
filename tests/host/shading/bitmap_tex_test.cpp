// The host's bitmap texture: bilinear lookup at and between texel centres, repeat and mirror
// across copies, the planar projection, the decoder hook and what it is trusted with, its
// chunks and its place in the class registry. Images come from a decoder the tests install.
#include "host/shading/bitmap_tex.h"

#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/remap_dir.h"
#include "host/shading/plain_shade_context.h"

#include "tests/host/core/test_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr AColor RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1}, WHITE{1, 1, 1, 0.5f};

/// Two by two: red and green on top, blue and white (half transparent) below.
BitmapImage Quad() {
    BitmapImage image;
    image.width = image.height = 2;
    for (const AColor& c : {RED, GREEN, BLUE, WHITE})
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

AColor Mix(const AColor& a, const AColor& b, float f) {
    return a * (1.0f - f) + b * f;
}

void ExpectNear(const AColor& got, const AColor& want, const std::string& what) {
    const float tolerance = 1e-5f;
    EXPECT_TRUE(std::fabs(got.r - want.r) < tolerance && std::fabs(got.g - want.g) < tolerance &&
                std::fabs(got.b - want.b) < tolerance && std::fabs(got.a - want.a) < tolerance)
        << what << ": got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
        << "), want (" << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

struct LookupCase {
    const char* what;
    double s, t;
    bool mirror;
    AColor expected;
};

std::ostream& operator<<(std::ostream& os, const LookupCase& c) {
    return os << c.what;
}

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, GivesTheTexelsAndTheirBilinearMixes) {
    const LookupCase& c = GetParam();
    ExpectNear(SampleBilinear(Quad(), c.s, c.t, c.mirror, c.mirror), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    TwoByTwo, Lookup,
    ::testing::Values(
        LookupCase{"top left centre", 0.25, 0.75, false, RED},
        LookupCase{"top right centre", 0.75, 0.75, false, GREEN},
        LookupCase{"bottom left centre", 0.25, 0.25, false, BLUE},
        LookupCase{"bottom right centre", 0.75, 0.25, false, WHITE},
        LookupCase{"half way along the top row", 0.5, 0.75, false, Mix(RED, GREEN, 0.5f)},
        LookupCase{"a quarter of the way down the left column", 0.25, 0.625, false,
                   Mix(RED, BLUE, 0.25f)},
        LookupCase{"the middle, all four alike", 0.5, 0.5, false,
                   Mix(Mix(RED, GREEN, 0.5f), Mix(BLUE, WHITE, 0.5f), 0.5f)},
        LookupCase{"repeated: the seam mixes the right column into the left", 0.0, 0.75, false,
                   Mix(GREEN, RED, 0.5f)},
        LookupCase{"repeated: the next copy starts again", 1.25, 0.75, false, RED},
        LookupCase{"repeated: a copy below", 0.75, -0.75, false, WHITE},
        LookupCase{"repeated far away", 1e9 + 0.25, -1e9 + 0.25, false, BLUE},
        LookupCase{"mirrored: the seam meets the same texel", 0.0, 0.75, true, RED},
        LookupCase{"mirrored: the next copy is turned over", 1.25, 0.75, true, GREEN},
        LookupCase{"mirrored: the copy below is turned over", 0.25, -0.25, true, BLUE},
        LookupCase{"mirrored: the copy two along is upright again", 2.25, 0.75, true, RED},
        LookupCase{"not a number", std::nan(""), 0.5, false, {0, 0, 0, 0}},
        LookupCase{
            "infinitely far", std::numeric_limits<double>::infinity(), 0.5, true, {0, 0, 0, 0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BitmapLookup, AnEmptyImageIsTransparentBlack) {
    ExpectNear(SampleBilinear(BitmapImage{}, 0.5, 0.5, false, false), {0, 0, 0, 0}, "empty");
}

/// The decoders the tests install: the two by two quad for any path, one that fails, and one
/// that breaks its promise.
bool DecodeQuad(const std::string&, BitmapImage& image, std::string&) {
    image = Quad();
    return true;
}
bool DecodeNothing(const std::string& path, BitmapImage&, std::string& error) {
    error = "no file at " + path;
    return false;
}
bool DecodeShortImage(const std::string&, BitmapImage& image, std::string&) {
    image = Quad();
    image.rgba.pop_back();
    return true;
}
bool DecodeHugeImage(const std::string&, BitmapImage& image, std::string&) {
    image.width = BITMAP_MAX_SIDE + 1;
    image.height = 1;
    return true;
}

/// A bitmap held by an owner node, its image read through the quad decoder.
class BitmapTexTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        AnimateOff();
        SetBitmapDecoder(DecodeQuad);
        owner = Root("owner");
        bitmap = new BitmapTex;
        owner->MakeRefByID(FOREVER, 0, bitmap);
        bitmap->SetMapName("/textures/quad.png");
    }
    void TearDown() override {
        SetBitmapDecoder(nullptr);
        ReferenceFixture::TearDown();
    }
    void Set(int param, float v) { ASSERT_TRUE(bitmap->GetParamBlock()->SetValue(param, 0, v)); }
    void Set(int param, int v) { ASSERT_TRUE(bitmap->GetParamBlock()->SetValue(param, 0, v)); }
    AColor At(const Point3& world) {
        Interval valid = FOREVER;
        bitmap->Update(0, valid);
        PlainShadeContext sc;
        sc.SetPoint(world);
        return bitmap->EvalColor(sc);
    }

    TestNode* owner = nullptr;
    BitmapTex* bitmap = nullptr;
};

TEST_F(BitmapTexTest, WithoutAnImageItIsBlackAndReadingOneFillsIt) {
    EXPECT_FALSE(bitmap->HasImage());
    ExpectNear(At({-25, 25, 0}), {0, 0, 0, 1}, "before reading");
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error)) << error;
    EXPECT_TRUE(bitmap->HasImage());
    ExpectNear(At({-25, 25, 0}), RED, "after reading");
}

TEST_F(BitmapTexTest, AFailedReadLeavesNoImageAndSaysWhy) {
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    SetBitmapDecoder(DecodeNothing);
    EXPECT_FALSE(bitmap->ReloadBitmap(error));
    EXPECT_EQ(error, "no file at /textures/quad.png");
    EXPECT_FALSE(bitmap->HasImage()) << "the old image is gone with its file";
    SetBitmapDecoder(nullptr);
    EXPECT_FALSE(bitmap->ReloadBitmap(error));
    EXPECT_EQ(error, "no image reader is installed");
}

TEST_F(BitmapTexTest, AnImageOtherThanTheDecoderPromisedIsRefused) {
    for (BitmapDecoder broken : {DecodeShortImage, DecodeHugeImage}) {
        SetBitmapDecoder(broken);
        std::string error;
        EXPECT_FALSE(bitmap->ReloadBitmap(error));
        EXPECT_EQ(error, "the image reader gave a damaged image");
        EXPECT_FALSE(bitmap->HasImage());
    }
}

struct ProjectionCase {
    const char* what;
    int plane;
    Point3 offset; // U and V offsets in x and y
    Point3 size;   // width and height in x and y
    Point3 tiling; // U and V tiling in x and y
    Point3 world;
    AColor expected;
};

std::ostream& operator<<(std::ostream& os, const ProjectionCase& c) {
    return os << c.what;
}

class Projection : public BitmapTexTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(Projection, PlacesTheImageOnItsPlane) {
    const ProjectionCase& c = GetParam();
    Set(BMTEX_PLANE, c.plane);
    Set(BMTEX_U_OFFSET, c.offset.x);
    Set(BMTEX_V_OFFSET, c.offset.y);
    Set(BMTEX_WIDTH, c.size.x);
    Set(BMTEX_HEIGHT, c.size.y);
    Set(BMTEX_U_TILING, c.tiling.x);
    Set(BMTEX_V_TILING, c.tiling.y);
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    ExpectNear(At(c.world), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, Projection,
    ::testing::Values(
        // The 100 x 100 default centred on the origin: texel centres 25 units either side.
        ProjectionCase{"XY: top left is -x +y",
                       BMTEX_PLANE_XY,
                       {},
                       {100, 100, 0},
                       {1, 1, 0},
                       {-25, 25, 7},
                       RED},
        ProjectionCase{"XY: bottom right is +x -y",
                       BMTEX_PLANE_XY,
                       {},
                       {100, 100, 0},
                       {1, 1, 0},
                       {25, -25, -3},
                       WHITE},
        ProjectionCase{"XZ: upright seen from the front",
                       BMTEX_PLANE_XZ,
                       {},
                       {100, 100, 0},
                       {1, 1, 0},
                       {25, 40, 25},
                       GREEN},
        ProjectionCase{"YZ: upright seen from the right",
                       BMTEX_PLANE_YZ,
                       {},
                       {100, 100, 0},
                       {1, 1, 0},
                       {9, -25, -25},
                       BLUE},
        ProjectionCase{"offset moves the image's centre",
                       BMTEX_PLANE_XY,
                       {200, -100, 0},
                       {100, 100, 0},
                       {1, 1, 0},
                       {175, -75, 0},
                       RED},
        ProjectionCase{"width and height stretch it",
                       BMTEX_PLANE_XY,
                       {},
                       {40, 400, 0},
                       {1, 1, 0},
                       {10, -100, 0},
                       WHITE},
        ProjectionCase{"tiling fits copies in the area",
                       BMTEX_PLANE_XY,
                       {},
                       {100, 100, 0},
                       {2, 4, 0},
                       {-37.5, 43.75, 0},
                       RED},
        ProjectionCase{"tiling: the copy beside",
                       BMTEX_PLANE_XY,
                       {},
                       {100, 100, 0},
                       {2, 4, 0},
                       {-12.5, 43.75, 0},
                       GREEN}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(BitmapTexTest, MirrorTurnsOverEveryOtherCopyAlongItsOwnAxis) {
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    const Point3 nextAlongU{75, 25, 0}, nextAlongV{-25, 75, 0};
    ExpectNear(At(nextAlongU), RED, "repeated along U");
    ExpectNear(At(nextAlongV), BLUE, "repeated along V");
    Set(BMTEX_U_MIRROR, 1);
    ExpectNear(At(nextAlongU), GREEN, "mirrored along U");
    ExpectNear(At(nextAlongV), BLUE, "V still repeats");
    Set(BMTEX_V_MIRROR, 1);
    ExpectNear(At(nextAlongV), RED, "mirrored along V");
}

TEST_F(BitmapTexTest, ASizeOfZeroStaysFinite) {
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    Set(BMTEX_WIDTH, 0.0f);
    AColor c = At({3, 25, 0});
    EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.a)) << c.r;
}

TEST_F(BitmapTexTest, ACloneSharesTheImageAndPathButNotTheBlock) {
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    RemapDir remap;
    auto* copy = static_cast<BitmapTex*>(remap.CloneRef(bitmap));
    owner->MakeRefByID(FOREVER, 1, copy);
    EXPECT_EQ(copy->GetMapName(), "/textures/quad.png");
    EXPECT_TRUE(copy->HasImage());
    ASSERT_NE(copy->GetParamBlock(), bitmap->GetParamBlock());
    Set(BMTEX_U_OFFSET, 50.0f);
    Interval valid = FOREVER;
    copy->Update(0, valid);
    PlainShadeContext sc;
    sc.SetPoint({-25, 25, 0});
    ExpectNear(copy->EvalColor(sc), RED, "the copy keeps its own offset");
}

TEST_F(BitmapTexTest, OnlyABlockOfItsOwnLayoutIsItsBlock) {
    const ParamBlockDescID other[] = {{TYPE_RGBA, nullptr, TRUE, 0}};
    IParamBlock* wrong = CreateParameterBlock(other, 1, 0);
    bitmap->ReplaceReference(BMTEX_PBLOCK_REF, wrong);
    EXPECT_EQ(bitmap->GetParamBlock(), nullptr);
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    ExpectNear(At({-25, 25, 0}), RED, "shades with the defaults");
    wrong->DeleteThis();
}

TEST_F(BitmapTexTest, SaveWritesTheBaseDataAndThePathAndLoadReadsThemWithoutTheImage) {
    bitmap->SetName("Stone");
    std::string error;
    ASSERT_TRUE(bitmap->ReloadBitmap(error));
    std::vector<unsigned char> bytes;
    MemorySave isave(bytes);
    ASSERT_EQ(bitmap->Save(&isave), IO_OK);
    ASSERT_EQ(isave.Complete(), IO_OK);

    auto* loaded = new BitmapTex;
    owner->MakeRefByID(FOREVER, 1, loaded);
    MemoryLoad iload(bytes);
    ASSERT_EQ(loaded->Load(&iload), IO_OK);
    EXPECT_EQ(loaded->GetName(), "Stone");
    EXPECT_EQ(loaded->GetMapName(), "/textures/quad.png");
    EXPECT_FALSE(loaded->HasImage()) << "the program reads images once the scene is loaded";

    bytes.push_back(0x01); // a chunk header cut short
    MemoryLoad damaged(bytes);
    EXPECT_EQ(loaded->Load(&damaged), IO_ERROR);
}

TEST_F(BitmapTexTest, TheBlockNamesItsParametersAndTheRegistryMakesBitmaps) {
    EXPECT_EQ(bitmap->GetParamBlock()->GetParamName(BMTEX_U_TILING), "U Tiling");
    EXPECT_EQ(bitmap->GetParamBlock()->GetParamName(BMTEX_V_MIRROR), "V Mirror");
    ASSERT_EQ(GetClassDirectory().FindClass(TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID),
              GetBitmapTexDesc());
    EXPECT_EQ(GetBitmapTexDesc()->ClassName(), std::string("Bitmap"));
    auto* made = static_cast<ReferenceTarget*>(
        GetClassDirectory().CreateInstance(TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID, TRUE));
    ASSERT_NE(dynamic_cast<BitmapTex*>(made), nullptr);
    made->DeleteThis();
}

} // namespace
