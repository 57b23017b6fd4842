#include "host/shading/std_mtl.h"

#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_dimension.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "host/shading/plain_shade_context.h"

#include "tests/host/core/test_node.h"
#include "tests/host/shading/flat_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr Color DEFAULT_GREY{0.588f, 0.588f, 0.588f};
constexpr Color DEFAULT_SPECULAR{0.9f, 0.9f, 0.9f};
constexpr float DEFAULT_SHIN_STRENGTH = 0.5f;
// Glossiness 0.25 as a Blinn exponent, 2^(1 + 10 * 0.25).
constexpr float DEFAULT_EXPONENT = 11.3137085f;
// A light at 45 degrees to the normal, seen straight down the normal: the half vector is at
// 22.5 degrees.
constexpr float COS_45 = 0.70710678f;
constexpr float COS_22_5 = 0.92387953f;

void ExpectNear(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what << ": got " << got << ", want " << want;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what << ": got " << got << ", want " << want;
}

/// A standard material held by an owner node, shaded at the origin facing +z and seen from
/// straight above.
class StdMatTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        AnimateOff();
        FlatMap::live = 0;
        owner = Root("owner");
        mtl = Held(NewDefaultStdMat());
    }
    void TearDown() override {
        AnimateOff();
        ReferenceFixture::TearDown();
        EXPECT_EQ(FlatMap::live, 0) << "maps left alive";
    }
    template <class T>
    T* Held(T* target) {
        owner->MakeRefByID(FOREVER, owner->NumRefs(), target);
        return target;
    }
    static void Light(PlainShadeContext& sc, Point3 position, Color color = {1, 1, 1}) {
        sc.AddLight({position, color, 1.0f});
    }
    ShadeOutput Shade(PlainShadeContext& sc, TimeValue t = 0) {
        Interval valid = FOREVER;
        mtl->Update(t, valid);
        sc.ResetOutput();
        mtl->Shade(sc);
        return sc.out;
    }

    TestNode* owner = nullptr;
    StdMat* mtl = nullptr;
};

TEST_F(StdMatTest, ANewMaterialAnswersItsDefaults) {
    EXPECT_EQ(mtl->SuperClassID(), MATERIAL_CLASS_ID);
    EXPECT_EQ(mtl->GetAmbient(0, FALSE), DEFAULT_GREY);
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), DEFAULT_GREY);
    EXPECT_EQ(mtl->GetSpecular(0, FALSE), DEFAULT_SPECULAR);
    EXPECT_EQ(mtl->GetShininess(0, FALSE), 0.25f);
    EXPECT_EQ(mtl->GetShinStr(0, FALSE), DEFAULT_SHIN_STRENGTH);
    EXPECT_EQ(mtl->GetXParency(0, FALSE), 0.0f);
    EXPECT_EQ(mtl->GetSelfIllum(), 0.0f);
    EXPECT_EQ(mtl->WireSize(0, FALSE), 1.0f);
    // The cache and the block agree before any update.
    Interval valid = FOREVER;
    mtl->Update(0, valid);
    EXPECT_EQ(valid, FOREVER);
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), DEFAULT_GREY);
    EXPECT_EQ(mtl->GetXParency(0, FALSE), 0.0f);
}

TEST_F(StdMatTest, TheBlockNamesItsParametersAndShowsColoursAs0To255) {
    IParamBlock* pb = mtl->GetParamBlock();
    const char* names[STDMAT_NUM_PARAMS] = {
        "Ambient", "Diffuse",           "Specular", "Shininess", "Shininess Strength",
        "Opacity", "Self-Illumination", "Wire Size"};
    for (int i = 0; i < STDMAT_NUM_PARAMS; ++i) EXPECT_EQ(pb->GetParamName(i), names[i]) << i;
    EXPECT_EQ(pb->GetParamDim(STDMAT_DIFFUSE)->DimensionType(), DIM_COLOR255);
    EXPECT_EQ(pb->GetParamDim(STDMAT_OPACITY)->DimensionType(), DIM_CUSTOM);
}

struct LightCase {
    const char* name;
    std::vector<Point3> lights;
    Color ambientLight;
    /// Sum of the Lambert cosines and of the highlight terms pow(cos(half angle), exponent).
    float lambert;
    float highlight;
};

std::ostream& operator<<(std::ostream& os, const LightCase& c) {
    return os << c.name;
}

class StdMatLighting : public StdMatTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(StdMatLighting, AddsAmbientLambertAndBlinnHighlight) {
    const LightCase& c = GetParam();
    PlainShadeContext sc;
    sc.ambientLight = c.ambientLight;
    for (const Point3& p : c.lights) Light(sc, p);
    // ambient * ambient light + diffuse * sum(cos) + specular * strength * sum(highlight)
    Color want = DEFAULT_GREY * c.ambientLight + DEFAULT_GREY * c.lambert +
                 DEFAULT_SPECULAR * (DEFAULT_SHIN_STRENGTH * c.highlight);
    ExpectNear(Shade(sc).c, want, c.name);
    EXPECT_EQ(sc.out.t, Color(0, 0, 0)) << "opaque by default";
}

INSTANTIATE_TEST_SUITE_P(
    Lights, StdMatLighting,
    ::testing::Values(LightCase{"no light, no ambient", {}, {0, 0, 0}, 0.0f, 0.0f},
                      LightCase{"ambient only", {}, {0.2f, 0.4f, 0.6f}, 0.0f, 0.0f},
                      LightCase{"overhead", {{0, 0, 10}}, {0, 0, 0}, 1.0f, 1.0f},
                      LightCase{"at 45 degrees",
                                {{10, 0, 10}},
                                {0, 0, 0},
                                COS_45,
                                std::pow(COS_22_5, DEFAULT_EXPONENT)},
                      LightCase{
                          "behind the surface", {{0, 0, -10}}, {0.2f, 0.2f, 0.2f}, 0.0f, 0.0f},
                      LightCase{"two lights add up",
                                {{0, 0, 10}, {-10, 0, 10}},
                                {0.1f, 0.1f, 0.1f},
                                1.0f + COS_45,
                                1.0f + std::pow(COS_22_5, DEFAULT_EXPONENT)}));

TEST_F(StdMatTest, LightColourAndMultiplierFilterTheTerms) {
    PlainShadeContext sc;
    sc.AddLight({{0, 0, 10}, {1.0f, 0.5f, 0.0f}, 2.0f});
    Color intensity(2.0f, 1.0f, 0.0f);
    ExpectNear(Shade(sc).c,
               DEFAULT_GREY * intensity + DEFAULT_SPECULAR * intensity * DEFAULT_SHIN_STRENGTH,
               "orange light at 2");
}

TEST_F(StdMatTest, FullSelfIlluminationShowsExactlyTheDiffuseColourWhateverTheLights) {
    mtl->SetDiffuse(Color(0.3f, 0.6f, 0.9f), 0);
    mtl->SetSelfIllum(1.0f, 0);
    PlainShadeContext sc;
    sc.ambientLight = Color(0.5f, 0.5f, 0.5f);
    Light(sc, {0, 0, 10});
    Light(sc, {10, 0, 10}, {3, 3, 3});
    EXPECT_EQ(Shade(sc).c, Color(0.3f, 0.6f, 0.9f));

    auto* map = new FlatMap(AColor(0.1f, 0.2f, 0.7f, 1.0f));
    mtl->SetSubTexmap(0, map);
    EXPECT_EQ(Shade(sc).c, Color(0.1f, 0.2f, 0.7f)) << "the map's colour, exactly";
    EXPECT_EQ(map->colorEvals, 1);
}

TEST_F(StdMatTest, PartialSelfIlluminationBlendsTowardsTheUnlitColour) {
    mtl->SetSelfIllum(0.25f, 0);
    PlainShadeContext sc;
    Light(sc, {0, 0, 10});
    Color lit = DEFAULT_GREY + DEFAULT_SPECULAR * DEFAULT_SHIN_STRENGTH;
    ExpectNear(Shade(sc).c, DEFAULT_GREY * 0.25f + lit * 0.75f, "self-illumination 0.25");
}

TEST_F(StdMatTest, TheDiffuseMapTakesThePlaceOfTheDiffuseColourUnderTheLights) {
    mtl->SetSubTexmap(0, new FlatMap(AColor(0.1f, 0.2f, 0.3f, 1.0f)));
    PlainShadeContext sc;
    Light(sc, {0, 0, 10});
    ExpectNear(Shade(sc).c, Color(0.1f, 0.2f, 0.3f) + DEFAULT_SPECULAR * DEFAULT_SHIN_STRENGTH,
               "map colour lit from above");
}

TEST_F(StdMatTest, TransparencyIsOneMinusTheOpacity) {
    for (float opacity : {1.0f, 0.75f, 0.0f, 1.5f, -0.5f}) {
        mtl->SetOpacity(opacity, 0);
        PlainShadeContext sc;
        float clear = 1.0f - std::fmin(std::fmax(opacity, 0.0f), 1.0f);
        EXPECT_EQ(Shade(sc).t, Color(clear, clear, clear)) << "opacity " << opacity;
        EXPECT_EQ(mtl->GetXParency(0, FALSE), 1.0f - opacity) << "opacity " << opacity;
    }
}

TEST_F(StdMatTest, ASetterIsSeenAtOnceAndAnimatesInAnimateMode) {
    AnimateOn();
    mtl->SetDiffuse(Color(0, 0, 0), 0);
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), Color(0, 0, 0)) << "no update needed to see it";
    mtl->SetDiffuse(Color(1, 0.5f, 0), 160);
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), Color(1, 0.5f, 0));
    mtl->SetShininess(0.0f, 0);
    mtl->SetShininess(1.0f, 160);
    AnimateOff();

    EXPECT_EQ(mtl->Validity(80), Interval(80, 80)) << "between keys";
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), Color(0.5f, 0.25f, 0));
    EXPECT_FLOAT_EQ(mtl->GetShininess(0, FALSE), 0.5f);
    EXPECT_EQ(mtl->Validity(400), Interval(160, TIME_PosInfinity)) << "after the last key";
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), Color(1, 0.5f, 0));
}

TEST_F(StdMatTest, UpdateUpdatesTheMapAndNarrowsByItsValidityOnlyWhenDue) {
    auto* map = new FlatMap;
    map->validity = Interval(0, 100);
    mtl->SetSubTexmap(0, map);
    Interval valid = FOREVER;
    mtl->Update(50, valid);
    EXPECT_EQ(valid, Interval(0, 100));
    EXPECT_EQ(map->updates, 1);
    EXPECT_EQ(map->lastUpdate, 50);

    valid = FOREVER;
    mtl->Update(60, valid);
    EXPECT_EQ(map->updates, 1) << "still valid at 60";
    EXPECT_EQ(valid, Interval(0, 100));
    mtl->Update(200, valid);
    EXPECT_EQ(map->updates, 2);
    mtl->GetParamBlock()->SetValue(STDMAT_WIRE_SIZE, 0, 2.0f);
    mtl->Update(200, valid);
    EXPECT_EQ(map->updates, 3) << "an edit of the block makes the next update read again";
    EXPECT_EQ(mtl->WireSize(0, FALSE), 2.0f);
}

TEST_F(StdMatTest, TheDiffuseMapIsTheOneSubTexmapAndSettingItTellsTheOwner) {
    EXPECT_EQ(mtl->NumSubTexmaps(), 1);
    EXPECT_EQ(mtl->GetSubTexmapSlotName(0), "Diffuse");
    EXPECT_EQ(mtl->GetSubTexmapSlotName(1), "");
    auto* map = new FlatMap;
    map->SetName("Dots");
    int before = owner->Count(REFMSG_CHANGE);
    mtl->SetSubTexmap(0, map);
    EXPECT_EQ(owner->Count(REFMSG_CHANGE), before + 1);
    EXPECT_EQ(mtl->GetSubTexmap(0), map);
    EXPECT_EQ(mtl->GetReference(STDMAT_DIFFUSE_MAP_REF), map);
    EXPECT_EQ(mtl->SubAnim(1), map);
    EXPECT_EQ(mtl->SubAnimName(1), "Diffuse: Dots");
    EXPECT_EQ(mtl->SubAnim(0), mtl->GetParamBlock());
    mtl->SetSubTexmap(0, nullptr);
    EXPECT_EQ(FlatMap::live, 0) << "a map nobody else holds goes with its slot";
}

TEST_F(StdMatTest, AReferenceOfTheWrongKindIsKeptOut) {
    auto* map = Held(new FlatMap);
    mtl->ReplaceReference(STDMAT_PBLOCK_REF, map);
    EXPECT_EQ(mtl->GetParamBlock(), nullptr);
    EXPECT_EQ(mtl->GetSubTexmap(0), nullptr);
    PlainShadeContext sc;
    Light(sc, {0, 0, 10});
    ExpectNear(Shade(sc).c, DEFAULT_GREY + DEFAULT_SPECULAR * DEFAULT_SHIN_STRENGTH,
               "a material without a block shades as a default one");
    EXPECT_EQ(map->colorEvals, 0);
}

TEST_F(StdMatTest, ACloneHasItsOwnBlockWithTheKeysAndItsOwnMap) {
    AnimateOn();
    mtl->SetDiffuse(Color(0, 0, 0), 0);
    mtl->SetDiffuse(Color(1, 1, 1), 160);
    AnimateOff();
    mtl->SetName("Clay");
    mtl->SetSubTexmap(0, new FlatMap(AColor(0.5f, 0.5f, 0.5f, 1.0f)));

    RemapDir remap;
    auto* copy = Held(static_cast<StdMat*>(remap.CloneRef(mtl)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Clay");
    ASSERT_NE(copy->GetParamBlock(), mtl->GetParamBlock());
    EXPECT_EQ(copy->GetParamBlock()->GetTrack(STDMAT_DIFFUSE)->Keys(),
              mtl->GetParamBlock()->GetTrack(STDMAT_DIFFUSE)->Keys());
    ASSERT_NE(copy->GetSubTexmap(0), nullptr);
    EXPECT_NE(copy->GetSubTexmap(0), mtl->GetSubTexmap(0));
    EXPECT_EQ(FlatMap::live, 2);

    copy->SetDiffuse(Color(0.2f, 0.2f, 0.2f), 0);
    mtl->Validity(0);
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), Color(0, 0, 0)) << "the original keeps its own";
}

TEST_F(StdMatTest, ResetGivesAFreshBlockAndKeepsTheMap) {
    mtl->SetDiffuse(Color(1, 0, 0), 0);
    auto* map = new FlatMap;
    mtl->SetSubTexmap(0, map);
    mtl->Reset();
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), DEFAULT_GREY);
    mtl->Validity(0);
    EXPECT_EQ(mtl->GetDiffuse(0, FALSE), DEFAULT_GREY);
    EXPECT_EQ(mtl->GetSubTexmap(0), map);
}

Bytes Saved(StdMat& m) {
    Bytes bytes;
    MemorySave isave(bytes);
    EXPECT_EQ(m.Save(&isave), IO_OK);
    EXPECT_EQ(isave.Complete(), IO_OK);
    return bytes;
}

TEST_F(StdMatTest, SaveWritesTheBaseDataInOneChunkAndLoadReadsItBack) {
    mtl->SetName("Clay");
    mtl->gbufID = 7;
    Bytes bytes = Saved(*mtl);
    MemoryLoad outer(bytes);
    ASSERT_EQ(outer.OpenChunk(), IO_OK);
    EXPECT_EQ(outer.CurChunkID(), STDMAT_BASE_CHUNK);
    outer.CloseChunk();
    EXPECT_EQ(outer.OpenChunk(), IO_END) << "nothing but the base chunk";

    // An unknown chunk in front is skipped.
    Bytes withUnknown;
    MemorySave isave(withUnknown);
    isave.BeginChunk(0x7777);
    WriteInt(&isave, 5);
    isave.EndChunk();
    withUnknown.insert(withUnknown.end(), bytes.begin(), bytes.end());

    auto* loaded = Held(NewDefaultStdMat());
    MemoryLoad iload(withUnknown);
    EXPECT_EQ(loaded->Load(&iload), IO_OK);
    EXPECT_EQ(loaded->GetName(), "Clay");
    EXPECT_EQ(loaded->gbufID, 7u);
}

TEST_F(StdMatTest, ADamagedChunkHeaderIsALoadErrorNotTheEnd) {
    Bytes bytes = Saved(*mtl);
    bytes.push_back(0x01); // a header cut short after the base chunk
    MemoryLoad iload(bytes);
    EXPECT_EQ(mtl->Load(&iload), IO_ERROR);
}

TEST_F(StdMatTest, TheClassRegistryMakesStandardMaterialsForTheSceneReader) {
    ASSERT_EQ(GetClassDirectory().FindClass(MATERIAL_CLASS_ID, STD_MTL_CLASS_ID), GetStdMatDesc());
    auto* made = static_cast<ReferenceTarget*>(
        GetClassDirectory().CreateInstance(MATERIAL_CLASS_ID, STD_MTL_CLASS_ID, TRUE));
    auto* loaded = dynamic_cast<StdMat*>(made);
    ASSERT_NE(loaded, nullptr);
    Held(loaded);
    EXPECT_NE(loaded->GetParamBlock(), nullptr);
    EXPECT_EQ(GetStdMatDesc()->ClassName(), std::string("Standard"));
}

TEST_F(StdMatTest, ASceneFileKeepsTheAnimatedParametersAndTheName) {
    AnimateOn();
    mtl->SetDiffuse(Color(0, 0, 1), 0);
    mtl->SetDiffuse(Color(1, 0, 0), 160);
    AnimateOff();
    mtl->SetOpacity(0.5f, 0);
    mtl->SetName("Glass");

    SceneContents scene;
    scene.roots.push_back({"material", mtl});
    Bytes file;
    std::string error;
    ASSERT_EQ(WriteScene(scene, file, error), IO_OK) << error;

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(ReadScene(file, loaded, report), IO_OK) << report;
    ASSERT_EQ(loaded.roots.size(), 1u);
    auto* back = dynamic_cast<StdMat*>(loaded.roots[0].target);
    ASSERT_NE(back, nullptr);
    Held(back);
    EXPECT_EQ(back->GetName(), "Glass");
    back->Validity(80);
    EXPECT_EQ(back->GetDiffuse(0, FALSE), Color(0.5f, 0, 0.5f));
    EXPECT_EQ(back->GetXParency(0, FALSE), 0.5f);
}

} // namespace
