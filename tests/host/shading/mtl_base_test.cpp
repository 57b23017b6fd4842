#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/shading/plain_shade_context.h"

#include "tests/host/core/test_node.h"
#include "tests/host/shading/flat_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

/// Every test starts and ends with no flat maps alive.
class MtlBaseTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        FlatMap::live = 0;
        owner = Root("owner");
    }
    void TearDown() override {
        ReferenceFixture::TearDown();
        EXPECT_EQ(FlatMap::live, 0) << "maps left alive";
    }
    /// A map that the owner keeps alive for the test.
    FlatMap* Map(AColor color = {}) {
        auto* map = new FlatMap(color);
        owner->MakeRefByID(FOREVER, owner->NumRefs(), map);
        return map;
    }
    /// The base data of `map` saved inside one chunk.
    static Bytes SaveBase(FlatMap& map) {
        Bytes bytes;
        MemorySave isave(bytes);
        isave.BeginChunk(0x4000);
        EXPECT_EQ(map.MtlBase::Save(&isave), IO_OK);
        isave.EndChunk();
        EXPECT_EQ(isave.Complete(), IO_OK);
        return bytes;
    }
    /// Loads base data from the first chunk of `bytes` into `map`.
    static IOResult LoadBase(const Bytes& bytes, FlatMap& map) {
        MemoryLoad iload(bytes);
        EXPECT_EQ(iload.OpenChunk(), IO_OK);
        IOResult res = map.MtlBase::Load(&iload);
        iload.CloseChunk();
        return res;
    }

    TestNode* owner = nullptr;
};

TEST_F(MtlBaseTest, TheFullNameAddsTheClassNameInBrackets) {
    FlatMap* map = Map();
    EXPECT_EQ(map->GetFullName(), "(Flat)");
    map->SetName("Map #3");
    EXPECT_EQ(map->GetName(), "Map #3");
    EXPECT_EQ(map->GetFullName(), "Map #3 (Flat)");
}

TEST_F(MtlBaseTest, AssignmentCopiesTheBaseDataButNotTheReferences) {
    FlatMap* from = Map();
    from->SetName("Marble");
    from->gbufID = 9;
    from->SetMtlFlag(MTL_TEX_DISPLAY_ENABLED);
    from->InitSlotType(MAPSLOT_ENVIRON);
    from->SetSubTexmap(0, new FlatMap);
    FlatMap* to = Map();

    static_cast<MtlBase&>(*to) = *from;

    EXPECT_EQ(to->GetName(), "Marble");
    EXPECT_EQ(to->gbufID, 9u);
    EXPECT_TRUE(to->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
    EXPECT_EQ(to->MapSlotType(0), MAPSLOT_ENVIRON);
    EXPECT_EQ(to->GetSubTexmap(0), nullptr);
    EXPECT_NE(from->GetSubTexmap(0), nullptr);
}

TEST_F(MtlBaseTest, TrackViewNamesAreTheSlotNameAndTheNameOfTheMapInIt) {
    FlatMap* map = Map();
    auto* sub = new FlatMap;
    sub->SetName("Map #2");
    map->SetSubTexmap(1, sub);
    EXPECT_EQ(map->GetSubTexmapTVName(0), "Left");
    EXPECT_EQ(map->GetSubTexmapTVName(1), "Right: Map #2");
    EXPECT_EQ(map->GetSubTexmapTVName(5), "");
    map->SetSubTexmap(0, new FlatMap);
    EXPECT_EQ(map->GetSubTexmapTVName(0), "Left") << "an unnamed map adds nothing";
}

TEST_F(MtlBaseTest, RequirementsAndDeactivationReachEveryMapInTheTree) {
    FlatMap* root = Map();
    auto* left = new FlatMap;
    auto* deep = new FlatMap;
    root->requirements = MTLREQ_XYZ;
    deep->requirements = MTLREQ_UV;
    root->SetSubTexmap(0, left);
    left->SetSubTexmap(1, deep);
    for (MtlBase* m :
         {static_cast<MtlBase*>(root), static_cast<MtlBase*>(left), static_cast<MtlBase*>(deep)})
        m->SetMtlFlag(MTL_TEX_DISPLAY_ENABLED);

    EXPECT_EQ(root->Requirements(0), MTLREQ_XYZ | MTLREQ_UV);
    EXPECT_EQ(left->Requirements(0), MTLREQ_UV);

    root->DeactivateMapsInTree();
    EXPECT_FALSE(root->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
    EXPECT_FALSE(left->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
    EXPECT_FALSE(deep->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
}

TEST_F(MtlBaseTest, TexmapDefaults) {
    FlatMap* map = Map(AColor(0.3f, 0.6f, 0.9f, 0.5f));
    PlainShadeContext sc;
    EXPECT_EQ(map->SuperClassID(), TEXMAP_CLASS_ID);
    EXPECT_FLOAT_EQ(map->EvalMono(sc), (0.3f + 0.6f + 0.9f) / 3.0f) << "the plain mean";
    EXPECT_EQ(map->GetTheUVGen(), nullptr);
    EXPECT_EQ(map->GetTheXYZGen(), nullptr);
    Matrix3 uv = ScaleMatrix(Point3(3, 3, 3));
    map->GetUVTransform(uv);
    EXPECT_EQ(uv, Matrix3());
    EXPECT_EQ(map->GetTextureTiling(), U_WRAP | V_WRAP);
    EXPECT_FALSE(map->IsLocalOutputMeaningful(sc));
    EXPECT_EQ(map->MapSlotType(0), MAPSLOT_TEXTURE);
    EXPECT_EQ(map->CreateParamDlg(nullptr, nullptr), nullptr);
}

TEST_F(MtlBaseTest, BaseDataSurvivesSaveAndLoad) {
    FlatMap* from = Map();
    from->SetName("Rust and paint");
    from->gbufID = 0xDEADBEEF;
    from->SetMtlFlag(MTL_TEX_DISPLAY_ENABLED);
    FlatMap* to = Map();
    to->SetName("old");
    to->gbufID = 3;

    ASSERT_EQ(LoadBase(SaveBase(*from), *to), IO_OK);
    EXPECT_EQ(to->GetName(), "Rust and paint");
    EXPECT_EQ(to->gbufID, 0xDEADBEEFu);
    EXPECT_TRUE(to->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
}

TEST_F(MtlBaseTest, AnEmptyNameSurvivesToo) {
    FlatMap* from = Map();
    FlatMap* to = Map();
    to->SetName("old");
    ASSERT_EQ(LoadBase(SaveBase(*from), *to), IO_OK);
    EXPECT_EQ(to->GetName(), "");
}

// Base data written by hand: the chunk of the derived class, holding the given sub-chunks.
Bytes BaseChunk(const std::vector<std::pair<USHORT, Bytes>>& chunks) {
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(0x4000);
    for (const auto& [id, payload] : chunks) {
        isave.BeginChunk(id);
        if (!payload.empty())
            isave.Write(payload.data(), static_cast<ULONG>(payload.size()), nullptr);
        isave.EndChunk();
    }
    isave.EndChunk();
    return bytes;
}

struct LoadCase {
    const char* what;
    std::vector<std::pair<USHORT, Bytes>> chunks;
    IOResult result;
    const char* name; // expected name after an IO_OK load
    ULONG gbufID;
};

std::ostream& operator<<(std::ostream& os, const LoadCase& c) {
    return os << c.what;
}

class BaseLoadTest : public MtlBaseTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BaseLoadTest, ReadsWhatItKnowsAndRefusesShortValues) {
    const LoadCase& c = GetParam();
    FlatMap* map = Map();
    map->SetName("before");
    EXPECT_EQ(LoadBase(BaseChunk(c.chunks), *map), c.result) << c;
    if (c.result == IO_OK) {
        EXPECT_EQ(map->GetName(), c.name) << c;
        EXPECT_EQ(map->gbufID, c.gbufID) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, BaseLoadTest,
    ::testing::Values(LoadCase{"no chunks", {}, IO_OK, "before", 0},
                      LoadCase{"unknown chunk skipped",
                               {{0x7777, {1, 2, 3}}, {MTLBASE_GBUFID_CHUNK, {5, 0, 0, 0}}},
                               IO_OK,
                               "before",
                               5},
                      LoadCase{"name cut at its terminator",
                               {{MTLBASE_NAME_CHUNK, {'a', 'b', 0, 'c'}}},
                               IO_OK,
                               "ab",
                               0},
                      LoadCase{
                          "short G-buffer id", {{MTLBASE_GBUFID_CHUNK, {5, 0}}}, IO_ERROR, "", 0},
                      LoadCase{"short flags", {{MTLBASE_FLAGS_CHUNK, {}}}, IO_ERROR, "", 0}));

// A base chunk whose payload is `payload`, laid out by hand: id 0x4000, length, bytes.
Bytes RawBaseChunk(const Bytes& payload) {
    auto n = static_cast<ULONG>(payload.size());
    Bytes bytes = {0x00, 0x40, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                   0,    0};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

TEST_F(MtlBaseTest, AMalformedChunkHeaderInsideTheBaseDataIsALoadError) {
    const Bytes overlong = {0x00, 0x10, 100, 0, 0, 0, 'a', 'b'}; // name chunk claiming 100 bytes
    const Bytes cutOff = {0x10, 0x10, 4};                        // half a header
    for (const Bytes& payload : {overlong, cutOff}) {
        FlatMap* map = Map();
        EXPECT_EQ(LoadBase(RawBaseChunk(payload), *map), IO_ERROR)
            << "payload of " << payload.size() << " bytes";
    }
}

} // namespace
