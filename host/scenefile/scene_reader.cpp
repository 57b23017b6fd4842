#include "host/scenefile/scene_reader.h"

#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/hold.h"
#include "host/core/iload.h"
#include "host/core/nesting_depth.h"
#include "host/core/reference_target.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_set>
#include <utility>

namespace {

struct ClassRecord {
    SClass_ID superClass;
    Class_ID classID;
    std::string name;
    /// Objects of this class left out because no loaded module makes them.
    int leftOut = 0;
};

/// An index read from the file, with where it was read for messages.
struct IndexEntry {
    int index;
    std::uint64_t offset;
};

struct ObjectRecord {
    std::uint64_t offset;
    int classIndex = -1;
    /// Null when the class is not available.
    ReferenceTarget* object = nullptr;
    /// Restoring references may free an object (a maker replacing a reference lets go of
    /// what it held), so every use after that asks here first.
    MakerWatch watch;
    /// Entry i is the target of reference i.
    std::vector<IndexEntry> refs;

    /// The object while it is alive; null when left out or freed.
    ReferenceTarget* Live() const { return object && watch.Get() ? object : nullptr; }
};

struct RootRecord {
    IndexEntry target;
    std::string name;
};

std::string Hex(ULONG v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

class SceneReader {
public:
    SceneReader(std::span<const unsigned char> bytes, SceneLoadReport& report)
        : bytes(bytes), iload(bytes, FILE_HEADER_SIZE), report(report) {}
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;
    /// Whatever was made and not handed out goes.
    ~SceneReader() {
        if (!handedOut) FreeCreated();
    }

    IOResult Read(LoadedScene& out);

private:
    bool Fail(std::uint64_t offset, std::string message);
    /// Calls `each(id, headerOffset)` for every chunk of the open level and closes it after.
    template <class Each>
    bool ForEachChunk(Each each);
    /// Reads a 32-bit integer of the open chunk; `what` names it in the message.
    bool ReadIndex(IndexEntry& entry, const char* what);
    /// Fails unless the open chunk has been read to its end.
    bool AtChunkEnd(const char* what);
    std::string Rest();

    bool ReadSections();
    bool ReadClass();
    bool ReadObject(std::uint64_t at);
    bool ReadObjectClass(ObjectRecord& rec);
    bool LoadObject(ObjectRecord& rec);
    /// A count, then that many indices filling the rest of the open chunk.
    bool ReadIndexList(std::vector<IndexEntry>& list, const std::string& what);
    bool ReadRoot();

    std::string Describe(int index) const;
    bool CheckObjectIndex(const IndexEntry& entry, const std::string& what, bool noneAllowed);
    bool CheckIndices();
    void FreeUnreachable();
    /// The live objects in an order in which every maker comes before what it refers to.
    /// Refuses a cycle and a chain of references deeper than MAX_REFERENCE_DEPTH.
    bool WiringOrder(std::vector<int>& order);
    std::vector<int> TopologicalOrder(int limit) const;
    /// Number of live objects with an index below `limit`.
    std::size_t LiveBelow(int limit) const;
    /// Names the reference at which restoring references in file order meets a cycle.
    bool FailAtFirstCycle();
    bool RestoreReferences();
    void FreeOrphans();
    bool CheckHandedOut();
    void ReportLeftOut();
    void FreeCreated();

    std::span<const unsigned char> bytes;
    MemoryLoad iload;
    SceneLoadReport& report;
    int depth = 0;

    std::vector<ClassRecord> classes;
    std::vector<ObjectRecord> objects;
    std::vector<IndexEntry> nodes;
    std::vector<RootRecord> roots;
    std::vector<unsigned char> appData;
    /// Set once the nodes are the scene's and the roots the caller's.
    bool handedOut = false;
};

bool SceneReader::Fail(std::uint64_t offset, std::string message) {
    report.error = std::move(message);
    report.offset = offset;
    return false;
}

template <class Each>
bool SceneReader::ForEachChunk(Each each) {
    ++depth;
    bool refused = false;
    IOResult res = LoadChunks(&iload, [&](USHORT id) {
        refused = !each(id, iload.CurrentOffset() - CHUNK_HEADER_SIZE);
        return refused ? IO_ERROR : IO_OK;
    });
    --depth;
    if (res == IO_OK) return true;
    if (refused) return false;
    // The reader stays at the header it refused.
    std::uint64_t at = iload.CurrentOffset();
    if (depth == 0) return Fail(at, "chunk runs past the end of the file (is the file cut short?)");
    return Fail(at, "chunk header cut off or running past the chunk that holds it");
}

bool SceneReader::ReadIndex(IndexEntry& entry, const char* what) {
    entry.offset = iload.CurrentOffset();
    if (ReadInt(&iload, &entry.index) != IO_OK)
        return Fail(entry.offset, std::string("chunk too short for ") + what);
    return true;
}

bool SceneReader::AtChunkEnd(const char* what) {
    if (iload.BytesLeftInChunk() == 0) return true;
    return Fail(iload.CurrentOffset(), std::string("unexpected bytes after ") + what);
}

std::string SceneReader::Rest() {
    std::string text(iload.BytesLeftInChunk(), '\0');
    iload.Read(text.data(), static_cast<ULONG>(text.size()), nullptr);
    return text;
}

std::string SceneReader::Describe(int index) const {
    const ObjectRecord& rec = objects[static_cast<std::size_t>(index)];
    std::string text = "object " + std::to_string(index);
    if (rec.classIndex >= 0)
        text += " (class \"" +
                PrintableName(classes[static_cast<std::size_t>(rec.classIndex)].name) + "\")";
    return text;
}

bool SceneReader::ReadSections() {
    bool seen[5] = {};
    const USHORT sections[5] = {SCENE_CLASSES_CHUNK, SCENE_OBJECTS_CHUNK, SCENE_NODES_CHUNK,
                                SCENE_ROOTS_CHUNK, SCENE_APP_CHUNK};
    bool ended = false;
    bool ok = ForEachChunk([&](USHORT id, std::uint64_t at) {
        if (ended) return Fail(at, "data after the end of the scene");
        for (int s = 0; s < 5; ++s) {
            if (id != sections[s]) continue;
            if (seen[s]) return Fail(at, "a scene section appears twice");
            seen[s] = true;
        }
        switch (id) {
        case SCENE_CLASSES_CHUNK:
            return ForEachChunk([this](USHORT sub, std::uint64_t) {
                return sub != SCENE_CLASS_CHUNK || ReadClass();
            });
        case SCENE_OBJECTS_CHUNK:
            // Objects name their classes by index, so the table must be known first.
            if (!seen[0]) return Fail(at, "the objects come before the class table");
            return ForEachChunk([this](USHORT sub, std::uint64_t subAt) {
                return sub != SCENE_OBJECT_CHUNK || ReadObject(subAt);
            });
        case SCENE_NODES_CHUNK:
            return ReadIndexList(nodes, "node");
        case SCENE_ROOTS_CHUNK:
            return ForEachChunk([this](USHORT sub, std::uint64_t) {
                return sub != SCENE_ROOT_CHUNK || ReadRoot();
            });
        case SCENE_APP_CHUNK: {
            appData.resize(iload.BytesLeftInChunk());
            return iload.Read(appData.data(), static_cast<ULONG>(appData.size()), nullptr) == IO_OK;
        }
        case SCENE_END_CHUNK:
            ended = true;
            return true;
        default:
            return true;
        }
    });
    if (!ok) return false;
    if (!ended)
        return Fail(bytes.size(), "the file ends before the end of the scene (is it cut short?)");
    return true;
}

bool SceneReader::ReadClass() {
    ClassRecord rec;
    ULONG a = 0, b = 0;
    std::uint64_t at = iload.CurrentOffset();
    if (ReadULong(&iload, &rec.superClass) != IO_OK || ReadULong(&iload, &a) != IO_OK ||
        ReadULong(&iload, &b) != IO_OK)
        return Fail(at, "class entry too short");
    if (classes.size() >= static_cast<std::size_t>(INT_MAX)) return Fail(at, "too many classes");
    rec.classID = Class_ID(a, b);
    rec.name = Rest();
    classes.push_back(std::move(rec));
    return true;
}

bool SceneReader::ReadObject(std::uint64_t at) {
    if (objects.size() >= static_cast<std::size_t>(INT_MAX)) return Fail(at, "too many objects");
    objects.push_back(ObjectRecord{at, -1, nullptr, MakerWatch(), {}});
    auto index = static_cast<int>(objects.size() - 1);
    bool haveClass = false, haveData = false, haveRefs = false;
    bool ok = ForEachChunk([&](USHORT id, std::uint64_t subAt) {
        ObjectRecord& rec = objects.back();
        bool* seen = id == SCENE_OBJECT_CLASS_CHUNK  ? &haveClass
                     : id == SCENE_OBJECT_DATA_CHUNK ? &haveData
                     : id == SCENE_OBJECT_REFS_CHUNK ? &haveRefs
                                                     : nullptr;
        if (!seen) return true;
        if (*seen) return Fail(subAt, Describe(index) + ": a part of the object appears twice");
        *seen = true;
        if (id == SCENE_OBJECT_CLASS_CHUNK) return ReadObjectClass(rec);
        if (!haveClass) return Fail(subAt, Describe(index) + ": data before the object's class");
        return id == SCENE_OBJECT_DATA_CHUNK ? LoadObject(rec)
                                             : ReadIndexList(rec.refs, "reference");
    });
    if (!ok) return false;
    if (!haveClass || !haveData || !haveRefs)
        return Fail(at, Describe(index) + ": its class, data or reference chunk is missing");
    return true;
}

bool SceneReader::ReadObjectClass(ObjectRecord& rec) {
    IndexEntry entry;
    if (!ReadIndex(entry, "a class index") || !AtChunkEnd("the class index")) return false;
    if (entry.index < 0 || static_cast<std::size_t>(entry.index) >= classes.size())
        return Fail(entry.offset, "class index " + std::to_string(entry.index) +
                                      " out of range (the class table has " +
                                      std::to_string(classes.size()) + " entries)");
    rec.classIndex = entry.index;
    ClassRecord& c = classes[static_cast<std::size_t>(entry.index)];
    // Descriptors hand out the object as its first base; every host class has Animatable there.
    void* made = GetClassDirectory().CreateInstance(c.superClass, c.classID, TRUE);
    auto* animatable = static_cast<Animatable*>(made);
    auto* target = dynamic_cast<ReferenceTarget*>(animatable);
    if (!target) {
        if (animatable) animatable->DeleteThis();
        ++c.leftOut;
        return true;
    }
    rec.object = target;
    rec.watch = MakerWatch(target);
    return true;
}

// The object reads its own chunks through a reader of its own that ends with its data, so
// that a Load which leaves chunks open or reads too far cannot move the reader of the file.
bool SceneReader::LoadObject(ObjectRecord& rec) {
    if (!rec.object) return true;
    auto index = static_cast<int>(&rec - objects.data());
    std::uint64_t start = iload.CurrentOffset();
    MemoryLoad objectLoad(bytes.first(start + iload.CurChunkLength()), start);
    IOResult res = LoadObjectData(rec.object, &objectLoad);
    // Loaders stop at a header they cannot open as at their last chunk, and may say IO_OK.
    if (auto bad = objectLoad.FirstMalformedOffset())
        return Fail(*bad, Describe(index) + ": malformed chunk in its data");
    if (res != IO_OK) return Fail(start, Describe(index) + ": its data did not load");
    return true;
}

bool SceneReader::ReadIndexList(std::vector<IndexEntry>& list, const std::string& what) {
    IndexEntry count;
    if (!ReadIndex(count, (what + " count").c_str())) return false;
    // The count must describe the chunk exactly, which also bounds what is allocated for it.
    if (!ChunkHoldsEntries(&iload, count.index, 4) ||
        static_cast<std::uint64_t>(count.index) * 4 != iload.BytesLeftInChunk())
        return Fail(count.offset, what + " count " + std::to_string(count.index) +
                                      " does not match the chunk's size");
    list.resize(static_cast<std::size_t>(count.index));
    for (IndexEntry& entry : list)
        if (!ReadIndex(entry, what.c_str())) return false;
    return true;
}

bool SceneReader::ReadRoot() {
    RootRecord root;
    if (!ReadIndex(root.target, "a root")) return false;
    root.name = Rest();
    roots.push_back(std::move(root));
    return true;
}

bool SceneReader::CheckObjectIndex(const IndexEntry& entry, const std::string& what,
                                   bool noneAllowed) {
    if (noneAllowed && entry.index == -1) return true;
    if (entry.index >= 0 && static_cast<std::size_t>(entry.index) < objects.size()) return true;
    return Fail(entry.offset, what + " names object " + std::to_string(entry.index) +
                                  ", but the file has " + std::to_string(objects.size()));
}

// Every index is checked before the first reference is made, so a bad one never leaves a
// half-wired graph to unpick.
bool SceneReader::CheckIndices() {
    for (std::size_t n = 0; n < objects.size(); ++n) {
        const std::vector<IndexEntry>& refs = objects[n].refs;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            std::string what = Describe(static_cast<int>(n)) + ": reference " + std::to_string(i);
            if (!CheckObjectIndex(refs[i], what, true)) return false;
            if (refs[i].index == static_cast<int>(n))
                return Fail(refs[i].offset, what + " refers to the object itself");
        }
    }
    std::unordered_set<int> listed;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::string what = "node " + std::to_string(i);
        if (!CheckObjectIndex(nodes[i], what, false)) return false;
        if (!listed.insert(nodes[i].index).second)
            return Fail(nodes[i].offset, what + " is listed twice");
        ReferenceTarget* object = objects[static_cast<std::size_t>(nodes[i].index)].object;
        if (object && !dynamic_cast<INode*>(object))
            return Fail(nodes[i].offset,
                        what + " names " + Describe(nodes[i].index) + ", which is not a node");
    }
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (!CheckObjectIndex(roots[i].target, "root " + std::to_string(i), true)) return false;
    return true;
}

// Objects that no node or root reaches would belong to nobody. They go before any reference
// is made, while freeing one cannot make another lose its last maker.
void SceneReader::FreeUnreachable() {
    std::vector<bool> reached(objects.size(), false);
    std::vector<int> todo;
    auto reach = [&](int index) {
        if (index >= 0 && !reached[static_cast<std::size_t>(index)] &&
            objects[static_cast<std::size_t>(index)].object) {
            reached[static_cast<std::size_t>(index)] = true;
            todo.push_back(index);
        }
    };
    for (const IndexEntry& node : nodes) reach(node.index);
    for (const RootRecord& root : roots) reach(root.target.index);
    while (!todo.empty()) {
        int n = todo.back();
        todo.pop_back();
        for (const IndexEntry& ref : objects[static_cast<std::size_t>(n)].refs) reach(ref.index);
    }
    for (std::size_t n = 0; n < objects.size(); ++n) {
        if (reached[n]) continue;
        if (ReferenceTarget* object = objects[n].Live()) object->DeleteMe();
        objects[n].object = nullptr;
    }
}

// Kahn's topological sort over the live objects whose index is below `limit`, counting only
// references between them: makers come out before their targets. Objects in or below a cycle
// never come out.
std::vector<int> SceneReader::TopologicalOrder(int limit) const {
    auto inside = [&](int t) {
        return t >= 0 && t < limit && objects[static_cast<std::size_t>(t)].Live() != nullptr;
    };
    std::vector<int> makers(objects.size(), 0); // references to each object not yet passed
    for (int n = 0; n < limit; ++n)
        if (inside(n))
            for (const IndexEntry& ref : objects[static_cast<std::size_t>(n)].refs)
                if (inside(ref.index)) ++makers[static_cast<std::size_t>(ref.index)];
    std::vector<int> order;
    for (int n = 0; n < limit; ++n)
        if (inside(n) && makers[static_cast<std::size_t>(n)] == 0) order.push_back(n);
    for (std::size_t next = 0; next < order.size(); ++next)
        for (const IndexEntry& ref : objects[static_cast<std::size_t>(order[next])].refs)
            if (inside(ref.index) && --makers[static_cast<std::size_t>(ref.index)] == 0)
                order.push_back(ref.index);
    return order;
}

std::size_t SceneReader::LiveBelow(int limit) const {
    std::size_t live = 0;
    for (int n = 0; n < limit; ++n)
        if (objects[static_cast<std::size_t>(n)].Live()) ++live;
    return live;
}

// Restoring references object by object, as the file lists them, a reference closes a cycle
// when its target already reaches its maker; the first maker that happens to is the one with
// the lowest index among the objects no cycle of lower ones exists without. That one and its
// reference are found in a number of sorts that grows with the logarithm of the file.
bool SceneReader::FailAtFirstCycle() {
    const auto count = static_cast<int>(objects.size());
    int low = 0, high = count; // the objects below `high` hold a cycle, those below `low` none
    while (high - low > 1) {
        int mid = low + (high - low) / 2;
        if (TopologicalOrder(mid).size() == LiveBelow(mid))
            low = mid;
        else
            high = mid;
    }
    int maker = high - 1;
    // Everything below the maker that reaches it, walking the references backwards.
    std::vector<std::vector<int>> makersOf(objects.size());
    for (int n = 0; n < maker; ++n)
        if (objects[static_cast<std::size_t>(n)].Live())
            for (const IndexEntry& ref : objects[static_cast<std::size_t>(n)].refs)
                if (ref.index >= 0 && ref.index <= maker)
                    makersOf[static_cast<std::size_t>(ref.index)].push_back(n);
    std::vector<bool> reaches(objects.size(), false);
    std::vector<int> todo{maker};
    while (!todo.empty()) {
        int t = todo.back();
        todo.pop_back();
        for (int m : makersOf[static_cast<std::size_t>(t)])
            if (!reaches[static_cast<std::size_t>(m)]) {
                reaches[static_cast<std::size_t>(m)] = true;
                todo.push_back(m);
            }
    }
    const std::vector<IndexEntry>& refs = objects[static_cast<std::size_t>(maker)].refs;
    std::size_t i = 0;
    while (i + 1 < refs.size() && !(refs[i].index >= 0 && refs[i].index < maker &&
                                    reaches[static_cast<std::size_t>(refs[i].index)] &&
                                    objects[static_cast<std::size_t>(refs[i].index)].Live()))
        ++i;
    return Fail(refs[i].offset,
                Describe(maker) + ": reference " + std::to_string(i) + " would close a cycle");
}

bool SceneReader::WiringOrder(std::vector<int>& order) {
    const auto count = static_cast<int>(objects.size());
    order = TopologicalOrder(count);
    if (order.size() != LiveBelow(count)) return FailAtFirstCycle();
    std::vector<std::vector<int>> inner(objects.size());
    for (int n : order)
        for (const IndexEntry& ref : objects[static_cast<std::size_t>(n)].refs)
            if (ref.index >= 0 && objects[static_cast<std::size_t>(ref.index)].Live())
                inner[static_cast<std::size_t>(n)].push_back(ref.index);
    std::vector<int> depth = NestingDepths(inner);
    // At the innermost object too deep, and its first reference that makes it so.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto n = static_cast<std::size_t>(*it);
        if (depth[n] <= MAX_REFERENCE_DEPTH) continue;
        for (const IndexEntry& ref : objects[n].refs)
            if (ref.index >= 0 && objects[static_cast<std::size_t>(ref.index)].Live() &&
                depth[static_cast<std::size_t>(ref.index)] + 1 > MAX_REFERENCE_DEPTH)
                return Fail(ref.offset, Describe(*it) + ": references nest deeper than the " +
                                            std::to_string(MAX_REFERENCE_DEPTH) +
                                            " levels this host follows");
    }
    return true;
}

// Makers come first: each new reference's target has made none of its own yet, so the host's
// cycle check for it ends at once instead of walking everything below.
bool SceneReader::RestoreReferences() {
    std::vector<int> order;
    if (!WiringOrder(order)) return false;
    for (int index : order) {
        auto n = static_cast<std::size_t>(index);
        const std::vector<IndexEntry>& refs = objects[n].refs;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            ReferenceTarget* maker = objects[n].Live();
            if (!maker) break;
            if (refs[i].index < 0) continue;
            // A reference to a left-out object stays empty.
            ReferenceTarget* target = objects[static_cast<std::size_t>(refs[i].index)].Live();
            if (!target) continue;
            auto which = static_cast<int>(i);
            if (maker->MakeRefByID(FOREVER, which, target) != REF_SUCCEED)
                return Fail(refs[i].offset, Describe(index) + ": reference " + std::to_string(i) +
                                                " would close a cycle");
            // A maker keeps out a target of the wrong kind (a node where its block belongs) or
            // one it has no place for; a file it wrote had neither.
            if (maker->GetReference(which) != target)
                return Fail(refs[i].offset, Describe(index) + ": reference " + std::to_string(i) +
                                                " names " + Describe(refs[i].index) +
                                                ", which it does not take");
        }
    }
    return true;
}

// A maker that lets go of a target while references are restored may do so before that
// target made its own references, and what it would have referred to is left without any
// maker. Such objects go, as unreachable ones did; a node or root lost along with them is
// caught next.
void SceneReader::FreeOrphans() {
    // Nodes and roots have no maker yet: the scene and the caller take them.
    std::vector<bool> toHandOut(objects.size(), false);
    for (const IndexEntry& node : nodes) toHandOut[static_cast<std::size_t>(node.index)] = true;
    for (const RootRecord& root : roots)
        if (root.target.index >= 0) toHandOut[static_cast<std::size_t>(root.target.index)] = true;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        ReferenceTarget* object = objects[n].Live();
        if (object && !toHandOut[n] && object->NumDependents() == 0) object->DeleteMe();
    }
}

// A maker that keeps one reference for several indices lets go of the old target when a
// later index replaces it; a node or root freed that way cannot be handed out.
bool SceneReader::CheckHandedOut() {
    auto check = [this](const IndexEntry& entry, const std::string& what) {
        const ObjectRecord& rec = objects[static_cast<std::size_t>(entry.index)];
        if (!rec.object || rec.Live()) return true;
        return Fail(entry.offset, what + " names " + Describe(entry.index) +
                                      ", which was let go of when references were restored");
    };
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!check(nodes[i], "node " + std::to_string(i))) return false;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].target.index >= 0 && !check(roots[i].target, "root " + std::to_string(i)))
            return false;
    return true;
}

void SceneReader::ReportLeftOut() {
    for (const ClassRecord& c : classes) {
        if (c.leftOut == 0) continue;
        report.warnings.push_back("class \"" + PrintableName(c.name) + "\" (super class " +
                                  Hex(c.superClass) + ", class id " + c.classID.ToString() +
                                  ") is not available: " + std::to_string(c.leftOut) +
                                  (c.leftOut == 1 ? " object" : " objects") + " left out");
    }
}

void SceneReader::FreeCreated() {
    HoldSuspend noUndo;
    for (ObjectRecord& rec : objects) {
        if (ReferenceTarget* object = rec.Live()) object->DeleteMe();
        rec.object = nullptr;
    }
}

IOResult SceneReader::Read(LoadedScene& out) {
    ULONG version = 0;
    if (ReadFileHeader(bytes, SCENE_FILE_MAGIC, &version) != IO_OK) {
        if (IsSceneFile(bytes) && bytes.size() < FILE_HEADER_SIZE)
            Fail(bytes.size(), "the file is cut short in its " + std::to_string(FILE_HEADER_SIZE) +
                                   "-byte header");
        else
            Fail(0, "not a scene file");
        return IO_ERROR;
    }
    if (version != SCENE_FILE_VERSION) {
        Fail(4, "scene file version " + std::to_string(version) + " is not supported (this host " +
                    "reads version " + std::to_string(SCENE_FILE_VERSION) + ")");
        return IO_ERROR;
    }
    // Loading is not an edit: nothing goes on the undo stack and no value becomes a key.
    HoldSuspend noUndo;
    AnimateSuspend noKeys;
    if (!ReadSections() || !CheckIndices()) return IO_ERROR;
    FreeUnreachable();
    if (!RestoreReferences()) return IO_ERROR;
    FreeOrphans();
    if (!CheckHandedOut()) return IO_ERROR;
    ReportLeftOut();

    LoadedScene loaded;
    for (const IndexEntry& node : nodes)
        if (ReferenceTarget* object = objects[static_cast<std::size_t>(node.index)].Live())
            loaded.nodes.push_back(static_cast<INode*>(object));
    for (RootRecord& root : roots) {
        ReferenceTarget* target = root.target.index >= 0
                                      ? objects[static_cast<std::size_t>(root.target.index)].Live()
                                      : nullptr;
        loaded.roots.push_back({std::move(root.name), target});
    }
    loaded.appData = std::move(appData);
    // From here the scene holds the nodes and the caller the roots.
    handedOut = true;
    for (INode* node : loaded.nodes) GetCOREInterface()->AttachNode(node);
    out = std::move(loaded);
    return IO_OK;
}

} // namespace

IOResult ReadScene(std::span<const unsigned char> bytes, LoadedScene& out,
                   SceneLoadReport& report) {
    report = SceneLoadReport();
    SceneReader reader(bytes, report);
    return reader.Read(out);
}
