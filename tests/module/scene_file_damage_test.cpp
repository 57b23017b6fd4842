// Reading damaged scene files that hold every kind of object the module makes: each fault is
// refused with its place, nothing of the file stays behind, and no count in it makes the
// reader ask for memory the file could not describe.
#include "host/core/chunk_io.h"
#include "host/core/hold.h"
#include "host/core/iload.h"
#include "host/core/reference_target.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "map/gizmo_blend_map.h"
#include "material/gizmo_blend_mtl.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/chunk_layout.h"
#include "tests/support/module_demo_scene.h"
#include "tests/support/scene_file_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Reading the whole demo scene needs a few kilobytes at a time; a count of 2^31 - 1 of
// anything would need gigabytes.
constexpr std::size_t ALLOCATION_LIMIT = 64 * 1024;

class SceneFileDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCOREInterfaceForTests();
        theHold.ResetForTests();
        {
            ModuleDemoScene scene;
            saved = scene.SaveFile();
        }
        ResetCOREInterfaceForTests();
        ASSERT_FALSE(saved.empty()) << "the demo scene saves";
        objects = ObjectPlaces(saved);
    }
    void TearDown() override { ResetCOREInterfaceForTests(); }

    /// Reads `file`; on success the roots are freed again, the nodes stay in the scene.
    IOResult Read(const Bytes& file, LoadedScene& loaded, SceneLoadReport& report) {
        IOResult res = ReadScene(file, loaded, report);
        if (res == IO_OK)
            for (const SceneRoot& root : loaded.roots)
                if (root.target) keptRoots.emplace_back(root.target, MakerWatch(root.target));
        return res;
    }
    void FreeRoots() {
        for (auto& [root, watch] : keptRoots)
            if (watch.Get()) root->DeleteMe();
        keptRoots.clear();
    }

    LinkedModuleClasses classes;
    Bytes saved;
    std::vector<ObjectPlace> objects;
    std::vector<std::pair<ReferenceTarget*, MakerWatch>> keptRoots;
};

TEST_F(SceneFileDamageTest, TheDemoSceneReadsBackWhole) {
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Read(saved, loaded, report), IO_OK) << report;
    EXPECT_TRUE(report.warnings.empty()) << report;
    ASSERT_EQ(loaded.nodes.size(), 3u);
    EXPECT_STREQ(loaded.nodes[2]->GetName(), "Post");
    ASSERT_EQ(loaded.roots.size(), 4u);
    auto* blend = dynamic_cast<GizmoBlendMtl*>(loaded.roots[0].target);
    auto* field = dynamic_cast<GizmoBlendMap*>(loaded.roots[1].target);
    ASSERT_TRUE(blend && field);
    EXPECT_EQ(blend->NumSubMtls(), 5);
    EXPECT_FALSE(blend->SlotEnabled(3));
    EXPECT_EQ(blend->GetGizmoNode(2), loaded.nodes[2]);
    EXPECT_EQ(field->NumGizmoSlots(), 3);
    EXPECT_EQ(field->GetGizmoNode(1), nullptr);
    FreeRoots();
}

TEST_F(SceneFileDamageTest, AFileCutAtAnyChunkBoundaryIsRefusedWhereTheDamageStarts) {
    std::vector<ChunkSpan> spans = ChunkSpans(saved, FILE_HEADER_SIZE);
    std::set<std::size_t> cuts{0, 4, FILE_HEADER_SIZE};
    for (const ChunkSpan& span : spans) {
        cuts.insert(span.header);
        cuts.insert(span.header + CHUNK_HEADER_SIZE);
        cuts.insert(span.end);
    }
    cuts.erase(saved.size());
    ASSERT_GT(cuts.size(), 100u) << "boundaries at every depth, object data included";

    for (std::size_t cut : cuts) {
        // The damage starts at the top-level chunk the cut falls in, or at the cut itself
        // when it falls between two of them or inside the file header.
        std::uint64_t expected = cut;
        for (const ChunkSpan& span : spans)
            if (span.depth == 0 && span.header < cut && cut < span.end) expected = span.header;

        Bytes file(saved.begin(), saved.begin() + static_cast<long>(cut));
        LoadedScene loaded;
        loaded.appData = {42};
        SceneLoadReport report;
        ASSERT_EQ(Read(file, loaded, report), IO_ERROR) << "cut to " << cut;
        EXPECT_FALSE(report.error.empty()) << "cut to " << cut;
        EXPECT_EQ(report.offset, expected) << "cut to " << cut << ": " << report;
        EXPECT_EQ(GetCOREInterface()->NumSceneNodes(), 0) << "cut to " << cut;
        EXPECT_EQ(loaded.appData, Bytes{42}) << "cut to " << cut << ": the output is untouched";
    }
}

struct SpoiltCase {
    const char* what;
    std::function<Bytes(const Bytes&, const std::vector<ObjectPlace>&)> spoil;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const SpoiltCase& c) {
    return os << c.what;
}

class SpoiltModuleSceneTest : public SceneFileDamageTest,
                              public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(SpoiltModuleSceneTest, IsRefusedAndLeavesNothingBehind) {
    const SpoiltCase& c = GetParam();
    Bytes file = c.spoil(saved, objects);
    LoadedScene loaded;
    SceneLoadReport report;
    AllocationWatch watch;
    IOResult res = Read(file, loaded, report);
    std::size_t largest = watch.Largest();
    EXPECT_EQ(res, IO_ERROR) << c;
    EXPECT_NE(report.error.find(c.message), std::string::npos) << c << ": " << report;
    EXPECT_EQ(GetCOREInterface()->NumSceneNodes(), 0) << c;
    EXPECT_LT(largest, ALLOCATION_LIMIT) << c;
    FreeRoots();
}

Bytes PatchCount(const Bytes& file, const ObjectPlace& object, USHORT chunk) {
    Bytes spoilt = file;
    PutInt(spoilt, DataChunk(file, object, chunk), INT_MAX);
    return spoilt;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiltModuleSceneTest,
    ::testing::Values(
        SpoiltCase{"a material's reference past the last object",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchRef(f, o[IndexOf(o, "Velorin")], 0, 9999);
                   },
                   "names object 9999"},
        SpoiltCase{"a map's block reference naming a node",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchRef(f, o[IndexOf(o, "VelorinMap")], 0, IndexOf(o, "Node", 1));
                   },
                   "does not take"},
        SpoiltCase{"a node's object reference naming a block",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchRef(f, o[IndexOf(o, "Node")], 0, IndexOf(o, "ParamBlock", 1));
                   },
                   "does not take"},
        SpoiltCase{"a gizmo's block reference naming a map's output stage",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchRef(f, o[IndexOf(o, "VelSphere")], 0, IndexOf(o, "Output"));
                   },
                   "does not take"},
        SpoiltCase{"an output stage's block reference naming a gizmo",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchRef(f, o[IndexOf(o, "Output")], 0, IndexOf(o, "VelSphere"));
                   },
                   "does not take"},
        SpoiltCase{"a standard material's reference past its own",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       const ObjectPlace& green = o[IndexOf(o, "Standard")];
                       int block = static_cast<int>(GetLE32(f.data() + green.refs + 4));
                       return WithRefs(f, green, {block, -1, -1, IndexOf(o, "ParamBlock", 2)});
                   },
                   "does not take"},
        SpoiltCase{"a material's slot count of 2^31 - 1",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchCount(f, o[IndexOf(o, "Velorin")], BLEND_MTL_SLOT_COUNT_CHUNK);
                   },
                   "did not load"},
        SpoiltCase{"a material's gizmo entry count of 2^31 - 1",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchCount(f, o[IndexOf(o, "Velorin")], BLEND_MTL_GIZMO_SLOTS_CHUNK);
                   },
                   "did not load"},
        SpoiltCase{"a map's slot count of 2^31 - 1",
                   [](const Bytes& f, const std::vector<ObjectPlace>& o) {
                       return PatchCount(f, o[IndexOf(o, "VelorinMap")], BLEND_MAP_SLOTS_CHUNK);
                   },
                   "did not load"}));

// A map whose sub-map has a sub-map, `maps` deep, saved as the only root. Each map also refers
// to its output stage, which refers to its block: the deepest chain has maps + 1 references.
Bytes MapChainFile(int maps) {
    std::vector<GizmoBlendMap*> chain;
    for (int k = 0; k < maps; ++k) {
        chain.push_back(new GizmoBlendMap);
        if (k > 0) chain[static_cast<std::size_t>(k) - 1]->SetSubTexmap(1, chain.back());
    }
    Bytes file;
    std::string error;
    EXPECT_EQ(WriteScene(SceneContents{{}, {{"top", chain.front()}}, {}}, file, error), IO_OK)
        << error;
    chain.front()->DeleteMe();
    return file;
}

TEST_F(SceneFileDamageTest, ReferencesNestingDeeperThanTheHostFollowsAreRefused) {
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Read(MapChainFile(MAX_REFERENCE_DEPTH - 1), loaded, report), IO_OK) << report;
    auto* top = dynamic_cast<GizmoBlendMap*>(loaded.roots.at(0).target);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->GetSubTexmap(1), nullptr);
    FreeRoots();

    // Freeing, notifying and evaluating such a chain would recurse once per level.
    LoadedScene refused;
    ASSERT_EQ(Read(MapChainFile(MAX_REFERENCE_DEPTH), refused, report), IO_ERROR);
    EXPECT_NE(report.error.find("references nest deeper than the " +
                                std::to_string(MAX_REFERENCE_DEPTH) + " levels"),
              std::string::npos)
        << report;
    EXPECT_TRUE(refused.roots.empty());
}

// Save writes the disabled-slot chunks after the slot count; one before it names a slot the
// material does not have yet, and is ignored rather than taken for a slot of the table to come.
TEST_F(SceneFileDamageTest, ADisabledSlotChunkBeforeTheSlotCountIsIgnored) {
    const ObjectPlace& blend = objects[static_cast<std::size_t>(IndexOf(objects, "Velorin"))];
    std::vector<ChunkSpan> data =
        ChunkSpans(std::span<const unsigned char>(saved).first(blend.dataEnd), blend.data);
    std::vector<Bytes> chunks;
    for (const ChunkSpan& span : data)
        if (span.depth == 0)
            chunks.emplace_back(saved.begin() + static_cast<long>(span.header),
                                saved.begin() + static_cast<long>(span.end));
    auto disabled1 = std::find_if(chunks.begin(), chunks.end(),
                                  [](const Bytes& c) { return GetLE16(c.data()) == 0x1001; });
    ASSERT_NE(disabled1, chunks.end());
    Bytes moved = *disabled1;
    chunks.erase(disabled1);
    chunks.insert(chunks.begin(), moved); // before 0x4000 and 0x4002
    Bytes file(saved.begin(), saved.begin() + static_cast<long>(blend.data));
    for (const Bytes& c : chunks) file.insert(file.end(), c.begin(), c.end());
    file.insert(file.end(), saved.begin() + static_cast<long>(blend.dataEnd), saved.end());
    ASSERT_EQ(file.size(), saved.size());

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Read(file, loaded, report), IO_OK) << report;
    auto* mtl = dynamic_cast<GizmoBlendMtl*>(loaded.roots.at(0).target);
    ASSERT_NE(mtl, nullptr);
    EXPECT_TRUE(mtl->SlotEnabled(1));
    EXPECT_FALSE(mtl->SlotEnabled(3)) << "the chunks after the slot count still count";
    FreeRoots();
}

} // namespace
