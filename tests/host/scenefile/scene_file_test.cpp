#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/hold.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_block.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/object.h"
#include "host/scenefile/node_io.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "tests/support/chunk_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr Class_ID TEST_CLASS_ID{0x5CE1E001, 0x00000001};
// Registered while saving and gone while loading: a class of a module that is not loaded.
constexpr Class_ID ABSENT_CLASS_ID{0x5CE1E002, 0x00000002};
constexpr USHORT LABEL_CHUNK = 0x0001;
constexpr USHORT VALUE_CHUNK = 0x0002;
constexpr USHORT STRANGER_CHUNK = 0x7777;
// An object with this label fails its Load after reading it.
const std::string FAILING_LABEL = "fails to load";
// An object with this label keeps one reference for every index, as a gizmo does.
const std::string SINGLE_SLOT_LABEL = "single slot";

// What the test objects were asked to do, in order.
std::vector<std::string> events;

std::string LabelOf(ReferenceTarget* target);

enum SaveMode { SAVES, SAVE_FAILS, SAVE_LEAVES_CHUNK_OPEN };

// A helper object with a label, a number and any number of references, which logs its loads
// and its reference changes and counts its live instances.
class TestObject : public HelperObject {
public:
    static inline int live = 0;

    TestObject(Class_ID id, BOOL loading, std::string label = "", int value = 0)
        : id(id), loading(loading), label(std::move(label)), value(value) {
        ++live;
    }
    ~TestObject() override {
        DeleteAllRefsFromMe();
        --live;
    }

    Class_ID ClassID() override { return id; }
    void GetClassName(TSTR& s) override { s = "TestObject"; }

    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override {
        if (label == SINGLE_SLOT_LABEL) i = 0;
        return i >= 0 && i < NumRefs() ? refs[static_cast<std::size_t>(i)] : nullptr;
    }
    void SetReference(int i, RefTargetHandle target) override {
        if (label == SINGLE_SLOT_LABEL) i = 0;
        if (i >= NumRefs()) refs.resize(static_cast<std::size_t>(i) + 1, nullptr);
        refs[static_cast<std::size_t>(i)] = target;
        events.push_back("ref " + label + "[" + std::to_string(i) + "] = " + LabelOf(target));
    }

    IOResult Save(ISave* isave) override {
        if (saveMode == SAVE_FAILS) return IO_ERROR;
        isave->BeginChunk(LABEL_CHUNK);
        isave->Write(label.data(), static_cast<ULONG>(label.size()), nullptr);
        isave->EndChunk();
        isave->BeginChunk(VALUE_CHUNK);
        WriteInt(isave, value);
        if (saveMode != SAVE_LEAVES_CHUNK_OPEN) isave->EndChunk();
        return IO_OK;
    }
    // As module loaders do: stop at the first chunk that does not open, and call that the end.
    IOResult Load(ILoad* iload) override {
        IOResult res = IO_OK;
        while (iload->OpenChunk() == IO_OK) {
            switch (iload->CurChunkID()) {
            case LABEL_CHUNK:
                label.assign(iload->BytesLeftInChunk(), '\0');
                res = iload->Read(label.data(), static_cast<ULONG>(label.size()), nullptr);
                break;
            case VALUE_CHUNK:
                res = ReadInt(iload, &value);
                break;
            default:
                break;
            }
            iload->CloseChunk();
            if (res != IO_OK) return res;
        }
        events.push_back("load " + label);
        return label == FAILING_LABEL ? IO_ERROR : IO_OK;
    }

    Class_ID id;
    BOOL loading;
    std::string label;
    int value;
    std::vector<RefTargetHandle> refs;
    SaveMode saveMode = SAVES;
};

std::string LabelOf(ReferenceTarget* target) {
    if (!target) return "none";
    if (auto* object = dynamic_cast<TestObject*>(target)) return object->label;
    if (auto* node = dynamic_cast<INode*>(target)) return std::string("node ") + node->GetName();
    return "block";
}

class TestClassDesc : public ClassDesc {
public:
    TestClassDesc(Class_ID id, const char* name) : id(id), name(name) {}
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override {
        return static_cast<ReferenceTarget*>(new TestObject(id, loading));
    }
    const TCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return id; }
    const TCHAR* Category() override { return ""; }

private:
    Class_ID id;
    const char* name;
};

TestClassDesc testDesc(TEST_CLASS_ID, "TestObject");
TestClassDesc absentDesc(ABSENT_CLASS_ID, "AbsentThing");
const int TEST_CLASSES_OWNER = 0;

TestObject* Object(ReferenceTarget* target) {
    return dynamic_cast<TestObject*>(target);
}

const ParamBlockDescID BLOCK_LAYOUT[] = {{TYPE_FLOAT, nullptr, TRUE, 0},
                                         {TYPE_INT, nullptr, FALSE, 1}};

// A scene file taken apart into chunks, so that tests can spoil one part of it and put it
// together again with every enclosing length right. Payloads of containers are their chunks.
struct Chunk {
    explicit Chunk(USHORT id, Bytes payload = {}) : id(id), payload(std::move(payload)) {}

    USHORT id;
    Bytes payload;
    std::vector<Chunk> children;
    /// A length to write in place of the true one, to make a chunk claim more than it holds.
    std::optional<std::uint32_t> claimedLength;
    /// Offset of the header in the file, set by Serialize.
    std::uint64_t at = 0;
};

bool IsContainer(USHORT id) {
    return id == SCENE_CLASSES_CHUNK || id == SCENE_OBJECTS_CHUNK || id == SCENE_OBJECT_CHUNK ||
           id == SCENE_ROOTS_CHUNK;
}

std::vector<Chunk> ParseChunks(const Bytes& bytes, std::size_t from, std::size_t to) {
    std::vector<Chunk> chunks;
    while (from < to) {
        Chunk c(GetLE16(&bytes[from]));
        std::size_t begin = from + CHUNK_HEADER_SIZE, end = begin + GetLE32(&bytes[from + 2]);
        if (IsContainer(c.id))
            c.children = ParseChunks(bytes, begin, end);
        else
            c.payload.assign(bytes.begin() + static_cast<long>(begin),
                             bytes.begin() + static_cast<long>(end));
        chunks.push_back(std::move(c));
        from = end;
    }
    return chunks;
}

void Emit(std::vector<Chunk>& chunks, Bytes& out) {
    for (Chunk& c : chunks) {
        c.at = out.size();
        out.resize(out.size() + CHUNK_HEADER_SIZE);
        PutLE16(&out[c.at], c.id);
        if (IsContainer(c.id))
            Emit(c.children, out);
        else
            out.insert(out.end(), c.payload.begin(), c.payload.end());
        PutLE32(&out[c.at + 2], c.claimedLength.value_or(static_cast<std::uint32_t>(
                                    out.size() - c.at - CHUNK_HEADER_SIZE)));
    }
}

struct SceneTree {
    explicit SceneTree(const Bytes& file)
        : header(file.begin(), file.begin() + FILE_HEADER_SIZE),
          chunks(ParseChunks(file, FILE_HEADER_SIZE, file.size())) {}

    Bytes Serialize() {
        Bytes out = header;
        Emit(chunks, out);
        return out;
    }
    Chunk& Section(USHORT id) {
        auto it =
            std::find_if(chunks.begin(), chunks.end(), [id](const Chunk& c) { return c.id == id; });
        EXPECT_NE(it, chunks.end()) << "no section " << id;
        return *it;
    }
    std::vector<Chunk>& Objects() { return Section(SCENE_OBJECTS_CHUNK).children; }
    /// The index of the object whose data starts with `label`'s label chunk.
    int IndexOf(const std::string& label) {
        std::vector<Chunk>& objects = Objects();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Bytes& data = Part(objects[i], SCENE_OBJECT_DATA_CHUNK).payload;
            if (data.size() >= CHUNK_HEADER_SIZE && GetLE16(data.data()) == LABEL_CHUNK &&
                std::string(data.begin() + CHUNK_HEADER_SIZE,
                            data.begin() + CHUNK_HEADER_SIZE + GetLE32(&data[2])) == label)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no object labelled " << label;
        return 0;
    }
    Chunk& ObjectOf(const std::string& label) {
        return Objects()[static_cast<std::size_t>(IndexOf(label))];
    }
    static Chunk& Part(Chunk& object, USHORT id) {
        auto it = std::find_if(object.children.begin(), object.children.end(),
                               [id](const Chunk& c) { return c.id == id; });
        EXPECT_NE(it, object.children.end()) << "no part " << id;
        return *it;
    }

    Bytes header;
    std::vector<Chunk> chunks;
};

Chunk Stranger() {
    return Chunk(STRANGER_CHUNK, Ints({1, 2, 3}));
}

// The scene every test saves: two roots sharing objects, an object referred to twice by one
// maker, a parameter block with keys, two nodes (one animated, holding an object that shares
// a target with the roots, and referred to by a root the way a material refers to a gizmo).
struct SavedScene {
    NodeTransform thingTransform;
    Bytes file;
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCOREInterfaceForTests();
        theHold.ResetForTests();
        AnimateOff();
        events.clear();
        TestObject::live = 0;
        ASSERT_EQ(GetClassDirectory().AddClass(&testDesc, &TEST_CLASSES_OWNER), CLASS_ADDED);
        ASSERT_EQ(GetClassDirectory().AddClass(&absentDesc, &TEST_CLASSES_OWNER), CLASS_ADDED);
    }
    void TearDown() override {
        FreeRoots();
        ResetCOREInterfaceForTests();
        GetClassDirectory().RemoveClasses(&TEST_CLASSES_OWNER);
        theHold.ResetForTests();
        EXPECT_EQ(TestObject::live, 0) << "objects left alive";
    }

    /// A root the test keeps; freed at the end.
    void Own(ReferenceTarget* target) {
        if (target) owned.emplace_back(target, MakerWatch(target));
    }
    void FreeRoots() {
        for (auto& [target, watch] : owned)
            if (watch.Get()) target->DeleteMe();
        owned.clear();
    }
    static TestObject* Make(const char* label, int value = 0, Class_ID id = TEST_CLASS_ID) {
        return new TestObject(id, FALSE, label, value);
    }
    static void Refer(ReferenceTarget* maker, int i, ReferenceTarget* target) {
        ASSERT_EQ(maker->MakeRefByID(FOREVER, i, target), REF_SUCCEED);
    }

    SceneContents BuildScene(NodeTransform& thingTransform) {
        IParamBlock* block = CreateParameterBlock(BLOCK_LAYOUT, 2, 5);
        EXPECT_TRUE(block->SetKeys(0, {{0, 1.5f}, {160, -2.25f}}));
        EXPECT_TRUE(block->SetConstant(1, 42));
        TestObject* b = Make("b", 3);
        Refer(b, 0, block);
        TestObject* a = Make("a", 2);
        Refer(a, 0, b);
        TestObject* gadget = Make("gadget", 5);
        Refer(gadget, 0, b);

        auto* thing = new INode;
        thing->SetName("Thing");
        thing->SetObjectRef(gadget);
        thingTransform.Set(0, TransMatrix(Point3(1, 2, 3)), FALSE);
        thingTransform.Set(320, RotateZMatrix(0.5f) * TransMatrix(Point3(-4, 0.1f, 7)), TRUE);
        thing->SetTransform(thingTransform);
        thing->SetSelected(TRUE);
        thing->SetWireColor(0x00123456);
        auto* other = new INode;
        other->SetName("Other");
        other->Hide(TRUE);
        GetCOREInterface()->AttachNode(thing);
        GetCOREInterface()->AttachNode(other);

        TestObject* top = Make("top", 1);
        Refer(top, 0, a);
        Refer(top, 1, b);
        Refer(top, 2, thing);
        Refer(top, 3, a);
        TestObject* second = Make("second", 4);
        Refer(second, 0, a);
        Own(top);
        Own(second);
        return SceneContents{
            {thing, other}, {{"top", top}, {"second", second}, {"none", nullptr}}, {1, 2, 3}};
    }

    /// Saves the standard scene and lets it go, as quitting the program would.
    SavedScene SaveAndQuit() {
        SavedScene saved;
        SceneContents scene = BuildScene(saved.thingTransform);
        std::string error;
        EXPECT_EQ(WriteScene(scene, saved.file, error), IO_OK) << error;
        FreeRoots();
        ResetCOREInterfaceForTests();
        EXPECT_EQ(TestObject::live, 0);
        events.clear();
        return saved;
    }

    IOResult Load(const Bytes& file, LoadedScene& out, SceneLoadReport& report) {
        IOResult res = ReadScene(file, out, report);
        if (res == IO_OK)
            for (const SceneRoot& root : out.roots) Own(root.target);
        return res;
    }

    /// Everything of the standard scene, as read back.
    void ExpectStandardScene(const LoadedScene& loaded, const SavedScene& saved) {
        ASSERT_EQ(loaded.roots.size(), 3u);
        EXPECT_EQ(loaded.roots[0].name, "top");
        EXPECT_EQ(loaded.roots[1].name, "second");
        EXPECT_EQ(loaded.roots[2].name, "none");
        EXPECT_EQ(loaded.roots[2].target, nullptr);
        TestObject* top = Object(loaded.roots[0].target);
        TestObject* second = Object(loaded.roots[1].target);
        ASSERT_TRUE(top && second);
        EXPECT_EQ(top->label, "top");
        EXPECT_EQ(top->value, 1);
        EXPECT_TRUE(top->loading) << "made by the registry for loading";
        EXPECT_EQ(second->value, 4);

        ASSERT_EQ(top->refs.size(), 4u);
        TestObject* a = Object(top->refs[0]);
        TestObject* b = Object(top->refs[1]);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->label, "a");
        EXPECT_EQ(b->label, "b");
        EXPECT_EQ(top->refs[3], a) << "one maker referring twice to one object";
        ASSERT_EQ(second->refs.size(), 1u);
        EXPECT_EQ(second->refs[0], a) << "shared between roots";
        ASSERT_EQ(a->refs.size(), 1u);
        EXPECT_EQ(a->refs[0], b);
        // The host knows every restored reference: makers are registered with their targets.
        EXPECT_EQ(a->NumDependents(), 2);
        EXPECT_EQ(top->NumRefsTo(a), 2);
        EXPECT_EQ(b->NumDependents(), 3);

        auto* block = dynamic_cast<IParamBlock*>(b->refs.at(0));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Version(), 5u);
        ParamTrack keyed(TYPE_FLOAT, TRUE);
        keyed.SetKeys({{0, 1.5f}, {160, -2.25f}});
        EXPECT_EQ(*block->GetTrack(0), keyed);
        EXPECT_EQ(block->GetTrack(1)->Constant(), ParamValue(42));

        IObjParam* ip = GetCOREInterface();
        ASSERT_EQ(loaded.nodes.size(), 2u);
        ASSERT_EQ(ip->NumSceneNodes(), 2);
        INode* thing = loaded.nodes[0];
        INode* other = loaded.nodes[1];
        EXPECT_EQ(ip->GetSceneNode(0), thing);
        EXPECT_EQ(ip->GetSceneNode(1), other);
        EXPECT_STREQ(thing->GetName(), "Thing");
        EXPECT_STREQ(other->GetName(), "Other");
        EXPECT_EQ(thing->GetTransform(), saved.thingTransform);
        EXPECT_TRUE(thing->Selected());
        EXPECT_FALSE(thing->IsHidden());
        EXPECT_EQ(thing->GetWireColor(), 0x00123456u);
        EXPECT_TRUE(other->IsHidden());
        EXPECT_FALSE(other->Selected());
        EXPECT_EQ(other->GetObjectRef(), nullptr);
        TestObject* gadget = Object(thing->GetObjectRef());
        ASSERT_NE(gadget, nullptr);
        EXPECT_EQ(gadget->label, "gadget");
        EXPECT_EQ(gadget->refs.at(0), b);
        EXPECT_EQ(top->refs[2], thing) << "a root refers to a scene node";

        EXPECT_EQ(loaded.appData, Bytes({1, 2, 3}));
        EXPECT_EQ(TestObject::live, 5) << "each object loaded once";
    }

    std::vector<std::pair<ReferenceTarget*, MakerWatch>> owned;
};

TEST_F(SceneFileTest, ASavedSceneReadsBackWholeInAFreshScene) {
    SavedScene saved = SaveAndQuit();
    EXPECT_TRUE(IsSceneFile(saved.file));
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Load(saved.file, loaded, report), IO_OK) << report;
    EXPECT_TRUE(report.warnings.empty()) << report;
    ExpectStandardScene(loaded, saved);
}

TEST_F(SceneFileTest, EveryObjectLoadsBeforeAnyReferenceIsRestored) {
    SavedScene saved = SaveAndQuit();
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Load(saved.file, loaded, report), IO_OK) << report;

    auto firstRef = std::find_if(events.begin(), events.end(),
                                 [](const std::string& e) { return e.rfind("ref ", 0) == 0; });
    auto lastLoad = std::find_if(events.rbegin(), events.rend(),
                                 [](const std::string& e) { return e.rfind("load ", 0) == 0; });
    ASSERT_NE(firstRef, events.end());
    ASSERT_NE(lastLoad, events.rend());
    EXPECT_LT(lastLoad.base() - 1 - events.begin(), firstRef - events.begin())
        << ::testing::PrintToString(events);
    for (const char* expected :
         {"load top", "load second", "load a", "load b", "load gadget", "ref top[0] = a",
          "ref top[1] = b", "ref top[2] = node Thing", "ref top[3] = a", "ref second[0] = a",
          "ref a[0] = b", "ref b[0] = block", "ref gadget[0] = b"})
        EXPECT_EQ(std::count(events.begin(), events.end(), expected), 1)
            << expected << " in " << ::testing::PrintToString(events);
}

TEST_F(SceneFileTest, AnUnavailableClassIsNamedAndLeftOutWhileTheRestLoads) {
    TestObject* ghost = Make("ghost", 9, ABSENT_CLASS_ID);
    TestObject* keeper = Make("keeper");
    TestObject* shared = Make("shared");
    Refer(ghost, 0, shared);
    Refer(keeper, 0, ghost);
    Refer(keeper, 1, shared);
    TestObject* otherGhost = Make("other ghost", 0, ABSENT_CLASS_ID);
    Own(keeper);
    Own(otherGhost);
    SceneContents scene{{}, {{"keeper", keeper}, {"ghost", otherGhost}}, {}};
    Bytes file;
    std::string error;
    ASSERT_EQ(WriteScene(scene, file, error), IO_OK) << error;
    FreeRoots();
    GetClassDirectory().RemoveClass(&absentDesc);
    events.clear();

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Load(file, loaded, report), IO_OK) << report;
    ASSERT_EQ(report.warnings.size(), 1u) << report;
    EXPECT_NE(report.warnings[0].find("\"AbsentThing\""), std::string::npos) << report;
    EXPECT_NE(report.warnings[0].find(ABSENT_CLASS_ID.ToString()), std::string::npos) << report;
    EXPECT_NE(report.warnings[0].find("2 objects"), std::string::npos) << report;

    ASSERT_EQ(loaded.roots.size(), 2u);
    EXPECT_EQ(loaded.roots[1].target, nullptr) << "a root of an unavailable class";
    TestObject* keeperBack = Object(loaded.roots[0].target);
    ASSERT_NE(keeperBack, nullptr);
    ASSERT_EQ(keeperBack->refs.size(), 2u);
    EXPECT_EQ(keeperBack->refs[0], nullptr) << "references to it stay empty";
    ASSERT_NE(Object(keeperBack->refs[1]), nullptr);
    EXPECT_EQ(Object(keeperBack->refs[1])->label, "shared");
    EXPECT_EQ(keeperBack->refs[1]->NumDependents(), 1);
    EXPECT_EQ(TestObject::live, 2);
}

TEST_F(SceneFileTest, ChunksOfOtherIdsAreSkippedAtEveryLevel) {
    SavedScene saved = SaveAndQuit();
    SceneTree tree(saved.file);
    auto surround = [](std::vector<Chunk>& chunks) {
        chunks.insert(chunks.begin(), Stranger());
        chunks.push_back(Stranger());
    };
    surround(tree.chunks);
    // Behind the end chunk nothing may follow, so the last stranger goes before it.
    std::swap(tree.chunks[tree.chunks.size() - 1], tree.chunks[tree.chunks.size() - 2]);
    surround(tree.Section(SCENE_CLASSES_CHUNK).children);
    surround(tree.Section(SCENE_ROOTS_CHUNK).children);
    surround(tree.Objects());
    for (Chunk& object : tree.Objects()) {
        if (object.id != SCENE_OBJECT_CHUNK) continue;
        surround(object.children);
        // Inside the data: the host's readers (blocks, nodes) and the test object's own.
        Bytes& data = SceneTree::Part(object, SCENE_OBJECT_DATA_CHUNK).payload;
        Bytes stranger = Chunks({{STRANGER_CHUNK, Ints({7})}});
        data.insert(data.end(), stranger.begin(), stranger.end());
    }

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Load(tree.Serialize(), loaded, report), IO_OK) << report;
    ExpectStandardScene(loaded, saved);
}

TEST_F(SceneFileTest, AnObjectNothingRefersToIsFreedAndWhatItReferredToStays) {
    SavedScene saved = SaveAndQuit();
    SceneTree tree(saved.file);
    // A second copy of "a" that nothing refers to, referring to a root and a node that
    // nothing else refers to: freeing it must not take them along.
    Chunk copy = tree.ObjectOf("a");
    const Bytes& nodes = tree.Section(SCENE_NODES_CHUNK).payload;
    SceneTree::Part(copy, SCENE_OBJECT_REFS_CHUNK).payload =
        Ints({3, static_cast<int>(GetLE32(&nodes[8])), tree.IndexOf("second"), tree.IndexOf("b")});
    tree.Objects().push_back(copy);

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Load(tree.Serialize(), loaded, report), IO_OK) << report;
    ExpectStandardScene(loaded, saved);
}

TEST_F(SceneFileTest, AnObjectWhoseMakerLetItGoBeforeItsOwnReferencesIsFreedWithThem) {
    // "keeper" takes "x" at index 0 and then "y" in the same slot, letting go of "x" before
    // "x" (later in the file) has taken "z": nothing refers to "z" any more.
    TestObject* keeper = Make("keeper");
    TestObject* x = Make("x");
    TestObject* y = Make("y");
    TestObject* z = Make("z");
    Refer(keeper, 0, x);
    Refer(keeper, 1, y);
    Refer(x, 0, z);
    Own(keeper);
    SceneContents scene{{}, {{"keeper", keeper}}, {}};
    Bytes file;
    std::string error;
    ASSERT_EQ(WriteScene(scene, file, error), IO_OK) << error;
    FreeRoots();
    SceneTree tree(file);
    SceneTree::Part(tree.ObjectOf("keeper"), SCENE_OBJECT_DATA_CHUNK).payload =
        Chunks({{LABEL_CHUNK, Bytes(SINGLE_SLOT_LABEL.begin(), SINGLE_SLOT_LABEL.end())}});
    ASSERT_LT(tree.IndexOf(SINGLE_SLOT_LABEL), tree.IndexOf("x"));
    ASSERT_LT(tree.IndexOf("x"), tree.IndexOf("z"));

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(Load(tree.Serialize(), loaded, report), IO_OK) << report;
    TestObject* keeperBack = Object(loaded.roots.at(0).target);
    ASSERT_NE(keeperBack, nullptr);
    ASSERT_NE(Object(keeperBack->refs.at(0)), nullptr);
    EXPECT_EQ(Object(keeperBack->refs[0])->label, "y");
    EXPECT_EQ(TestObject::live, 2) << "only the root and what it refers to stay";
}

// One way of spoiling the saved file: `spoil` changes the tree and says where the reader
// should point (a chunk and an offset into its payload; a null chunk means the file's end).
struct Where {
    const Chunk* chunk;
    std::uint64_t into;
};

struct SpoiltCase {
    const char* name;
    std::function<Where(SceneTree&)> spoil;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const SpoiltCase& c) {
    return os << c.name;
}

class SpoiltSceneTest : public SceneFileTest, public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(SpoiltSceneTest, IsRefusedWithItsPlaceAndLeavesTheSceneAsItWas) {
    const SpoiltCase& c = GetParam();
    SavedScene saved = SaveAndQuit();
    SceneTree tree(saved.file);
    Where where = c.spoil(tree);
    Bytes file = tree.Serialize();
    std::uint64_t expectedOffset =
        where.chunk ? where.chunk->at + (where.into == 0 ? 0 : CHUNK_HEADER_SIZE + where.into - 1)
                    : file.size();

    // Something already in the scene, which loading must not disturb.
    auto* bystander = new INode;
    bystander->SetName("Bystander");
    GetCOREInterface()->AttachNode(bystander);
    LoadedScene loaded;
    loaded.appData = {42};
    SceneLoadReport report;
    ASSERT_EQ(Load(file, loaded, report), IO_ERROR) << c;
    EXPECT_NE(report.error.find(c.message), std::string::npos) << c << ": " << report;
    EXPECT_EQ(report.offset, expectedOffset) << c << ": " << report;
    EXPECT_EQ(TestObject::live, 0) << c << ": everything made is freed";
    EXPECT_EQ(GetCOREInterface()->NumSceneNodes(), 1) << c;
    EXPECT_EQ(loaded.appData, Bytes({42})) << c << ": the output is untouched";
    EXPECT_TRUE(loaded.roots.empty()) << c;
}

// Offsets into a payload are given plus one, so that 0 can mean the chunk's header.
constexpr std::uint64_t HEADER = 0;
constexpr std::uint64_t PAYLOAD = 1;

Where SpoilReference(SceneTree& tree, const std::string& label, int reference, int value) {
    Chunk& refs = SceneTree::Part(tree.ObjectOf(label), SCENE_OBJECT_REFS_CHUNK);
    std::size_t at = 4 + 4 * static_cast<std::size_t>(reference);
    PutInt(refs.payload, at, value);
    return {&refs, PAYLOAD + at};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiltSceneTest,
    ::testing::Values(
        SpoiltCase{"reference to an object past the end",
                   [](SceneTree& t) { return SpoilReference(t, "a", 0, 99); }, "names object 99"},
        SpoiltCase{"reference to a negative object",
                   [](SceneTree& t) { return SpoilReference(t, "top", 1, -2); }, "names object -2"},
        SpoiltCase{"reference to the object itself",
                   [](SceneTree& t) { return SpoilReference(t, "a", 0, t.IndexOf("a")); },
                   "refers to the object itself"},
        SpoiltCase{"references closing a cycle",
                   [](SceneTree& t) {
                       Chunk& refs = SceneTree::Part(t.ObjectOf("b"), SCENE_OBJECT_REFS_CHUNK);
                       refs.payload = Ints({2, -1, t.IndexOf("top")});
                       return Where{&refs, PAYLOAD + 8};
                   },
                   "cycle"},
        SpoiltCase{"more references than the chunk holds",
                   [](SceneTree& t) {
                       Chunk& refs = SceneTree::Part(t.ObjectOf("top"), SCENE_OBJECT_REFS_CHUNK);
                       PutInt(refs.payload, 0, 5);
                       return Where{&refs, PAYLOAD};
                   },
                   "reference count 5"},
        SpoiltCase{"a huge reference count",
                   [](SceneTree& t) {
                       Chunk& refs = SceneTree::Part(t.ObjectOf("top"), SCENE_OBJECT_REFS_CHUNK);
                       PutInt(refs.payload, 0, std::numeric_limits<int>::max());
                       return Where{&refs, PAYLOAD};
                   },
                   "reference count"},
        SpoiltCase{"class index past the table",
                   [](SceneTree& t) {
                       Chunk& cls = SceneTree::Part(t.ObjectOf("b"), SCENE_OBJECT_CLASS_CHUNK);
                       PutInt(cls.payload, 0, 3);
                       return Where{&cls, PAYLOAD};
                   },
                   "class index 3 out of range"},
        SpoiltCase{"negative class index",
                   [](SceneTree& t) {
                       Chunk& cls = SceneTree::Part(t.ObjectOf("b"), SCENE_OBJECT_CLASS_CHUNK);
                       PutInt(cls.payload, 0, -1);
                       return Where{&cls, PAYLOAD};
                   },
                   "class index -1"},
        SpoiltCase{"root naming an object past the end",
                   [](SceneTree& t) {
                       Chunk& root = t.Section(SCENE_ROOTS_CHUNK).children[1];
                       PutInt(root.payload, 0, 1000);
                       return Where{&root, PAYLOAD};
                   },
                   "root 1 names object 1000"},
        SpoiltCase{"node naming an object past the end",
                   [](SceneTree& t) {
                       Chunk& nodes = t.Section(SCENE_NODES_CHUNK);
                       PutInt(nodes.payload, 8, 77);
                       return Where{&nodes, PAYLOAD + 8};
                   },
                   "node 1 names object 77"},
        SpoiltCase{"node that is not a node",
                   [](SceneTree& t) {
                       Chunk& nodes = t.Section(SCENE_NODES_CHUNK);
                       PutInt(nodes.payload, 4, t.IndexOf("a"));
                       return Where{&nodes, PAYLOAD + 4};
                   },
                   "not a node"},
        SpoiltCase{"node listed twice",
                   [](SceneTree& t) {
                       Chunk& nodes = t.Section(SCENE_NODES_CHUNK);
                       PutInt(nodes.payload, 8, static_cast<int>(GetLE32(&nodes.payload[4])));
                       return Where{&nodes, PAYLOAD + 8};
                   },
                   "listed twice"},
        SpoiltCase{"node count beyond the chunk",
                   [](SceneTree& t) {
                       Chunk& nodes = t.Section(SCENE_NODES_CHUNK);
                       PutInt(nodes.payload, 0, 3);
                       return Where{&nodes, PAYLOAD};
                   },
                   "node count 3"},
        SpoiltCase{"a node let go of while references are restored",
                   [](SceneTree& t) {
                       // "a" takes the node "Other" at index 0, then "b" at index 1 in the
                       // same slot, which lets go of the node.
                       Chunk& a = t.ObjectOf("a");
                       Chunk& nodes = t.Section(SCENE_NODES_CHUNK);
                       SceneTree::Part(a, SCENE_OBJECT_REFS_CHUNK).payload =
                           Ints({2, static_cast<int>(GetLE32(&nodes.payload[8])), t.IndexOf("b")});
                       SceneTree::Part(a, SCENE_OBJECT_DATA_CHUNK).payload =
                           Chunks({{LABEL_CHUNK,
                                    Bytes(SINGLE_SLOT_LABEL.begin(), SINGLE_SLOT_LABEL.end())}});
                       return Where{&nodes, PAYLOAD + 8};
                   },
                   "let go of"},
        SpoiltCase{"an object whose Load fails",
                   [](SceneTree& t) {
                       Chunk& data = SceneTree::Part(t.ObjectOf("a"), SCENE_OBJECT_DATA_CHUNK);
                       data.payload = Chunks(
                           {{LABEL_CHUNK, Bytes(FAILING_LABEL.begin(), FAILING_LABEL.end())}});
                       return Where{&data, PAYLOAD};
                   },
                   "did not load"},
        SpoiltCase{"a malformed chunk its Load stops at and calls the end",
                   [](SceneTree& t) {
                       Chunk& data = SceneTree::Part(t.ObjectOf("a"), SCENE_OBJECT_DATA_CHUNK);
                       Bytes spoilt = Chunks({{VALUE_CHUNK, Ints({0})}});
                       PutLE32(spoilt.data() + 2, 400);
                       std::size_t at = data.payload.size();
                       data.payload.insert(data.payload.end(), spoilt.begin(), spoilt.end());
                       return Where{&data, PAYLOAD + at};
                   },
                   "malformed chunk"},
        SpoiltCase{"a node name holding a terminator",
                   [](SceneTree& t) {
                       Chunk& nodes = t.Section(SCENE_NODES_CHUNK);
                       Chunk& data = SceneTree::Part(t.Objects()[GetLE32(&nodes.payload[4])],
                                                     SCENE_OBJECT_DATA_CHUNK);
                       data.payload[CHUNK_HEADER_SIZE] = 0;
                       return Where{&data, PAYLOAD};
                   },
                   "did not load"},
        SpoiltCase{"an object without its references",
                   [](SceneTree& t) {
                       Chunk& object = t.ObjectOf("b");
                       std::erase_if(object.children, [](const Chunk& c) {
                           return c.id == SCENE_OBJECT_REFS_CHUNK;
                       });
                       return Where{&object, HEADER};
                   },
                   "missing"},
        SpoiltCase{"an object's data before its class",
                   [](SceneTree& t) {
                       Chunk& object = t.ObjectOf("b");
                       std::swap(object.children[0], object.children[1]);
                       return Where{&object.children[0], HEADER};
                   },
                   "before the object's class"},
        SpoiltCase{"an object's references twice",
                   [](SceneTree& t) {
                       Chunk& object = t.ObjectOf("b");
                       object.children.push_back(object.children.back());
                       return Where{&object.children.back(), HEADER};
                   },
                   "appears twice"},
        SpoiltCase{"a section twice",
                   [](SceneTree& t) {
                       Chunk copy = t.Section(SCENE_NODES_CHUNK);
                       t.chunks.insert(t.chunks.end() - 1, copy);
                       return Where{&t.chunks[t.chunks.size() - 2], HEADER};
                   },
                   "appears twice"},
        SpoiltCase{"the objects before the class table",
                   [](SceneTree& t) {
                       std::swap(t.chunks[0], t.chunks[1]);
                       return Where{&t.chunks[0], HEADER};
                   },
                   "before the class table"},
        SpoiltCase{"a chunk after the end",
                   [](SceneTree& t) {
                       t.chunks.push_back(Stranger());
                       return Where{&t.chunks.back(), HEADER};
                   },
                   "after the end"},
        SpoiltCase{"no end chunk",
                   [](SceneTree& t) {
                       t.chunks.pop_back();
                       return Where{nullptr, 0};
                   },
                   "ends before the end of the scene"},
        SpoiltCase{"a sub-chunk running past its section",
                   [](SceneTree& t) {
                       Chunk& roots = t.Section(SCENE_ROOTS_CHUNK);
                       roots.children.push_back(Stranger());
                       roots.children.back().claimedLength = 1000;
                       return Where{&roots.children.back(), HEADER};
                   },
                   "running past"}));

TEST_F(SceneFileTest, AFileCutShortAnywhereIsRefusedAndLeavesNothingBehind) {
    SavedScene saved = SaveAndQuit();
    for (std::size_t size = 0; size < saved.file.size(); ++size) {
        Bytes cut(saved.file.begin(), saved.file.begin() + static_cast<long>(size));
        LoadedScene loaded;
        SceneLoadReport report;
        ASSERT_EQ(Load(cut, loaded, report), IO_ERROR) << "cut to " << size;
        EXPECT_FALSE(report.error.empty()) << "cut to " << size;
        EXPECT_LE(report.offset, size) << "cut to " << size << ": " << report;
        ASSERT_EQ(TestObject::live, 0) << "cut to " << size;
        ASSERT_EQ(GetCOREInterface()->NumSceneNodes(), 0) << "cut to " << size;
    }
}

TEST_F(SceneFileTest, TheHeaderTellsASceneFileApart) {
    SavedScene saved = SaveAndQuit();
    const std::string json = "{\"nodes\": []}";
    EXPECT_FALSE(IsSceneFile(Bytes(json.begin(), json.end())));

    Bytes otherVersion = saved.file;
    PutInt(otherVersion, 4, 2);
    EXPECT_TRUE(IsSceneFile(otherVersion));
    struct Case {
        const char* name;
        Bytes file;
        std::uint64_t offset;
        const char* message;
    } cases[] = {
        {"a JSON scene", Bytes(json.begin(), json.end()), 0, "not a scene file"},
        {"an empty file", {}, 0, "not a scene file"},
        {"a later version", otherVersion, 4, "version 2"},
    };
    for (const Case& c : cases) {
        LoadedScene loaded;
        SceneLoadReport report;
        EXPECT_EQ(Load(c.file, loaded, report), IO_ERROR) << c.name;
        EXPECT_EQ(report.offset, c.offset) << c.name;
        EXPECT_NE(report.error.find(c.message), std::string::npos) << c.name << ": " << report;
    }
}

TEST_F(SceneFileTest, WritingRefusesWhatCouldNotBeReadBack) {
    NodeTransform unused;
    SceneContents scene = BuildScene(unused);
    TestObject* top = Object(scene.roots[0].target);
    TestObject* b = Object(top->refs[1]);
    struct Case {
        const char* name;
        std::function<void(SceneContents&)> spoil;
        const char* message;
    } cases[] = {
        {"a null node", [](SceneContents& s) { s.nodes.push_back(nullptr); }, "node 2 is null"},
        {"a node listed twice", [](SceneContents& s) { s.nodes.push_back(s.nodes[0]); },
         "node 2 is listed twice"},
        {"an object whose Save fails", [b](SceneContents&) { b->saveMode = SAVE_FAILS; },
         "did not save"},
        {"an object that leaves a chunk open",
         [b](SceneContents&) { b->saveMode = SAVE_LEAVES_CHUNK_OPEN; }, "unbalanced"},
    };
    for (const Case& c : cases) {
        SceneContents spoilt = scene;
        c.spoil(spoilt);
        Bytes out = {9};
        std::string error;
        EXPECT_EQ(WriteScene(spoilt, out, error), IO_ERROR) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out, Bytes({9})) << c.name;
        b->saveMode = SAVES;
    }
}

} // namespace
