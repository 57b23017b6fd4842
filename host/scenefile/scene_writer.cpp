#include "host/scenefile/scene_writer.h"

#include "host/core/class_directory.h"
#include "host/core/isave.h"
#include "host/core/reference_target.h"
#include "host/scene/inode.h"

#include <climits>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

struct ClassEntry {
    SClass_ID superClass;
    Class_ID classID;
    std::string name;
};

// The name a message should show: the descriptor's, which is what users see in the create
// panel, or the object's own when no descriptor is registered.
std::string ClassNameOf(ReferenceTarget* object) {
    if (ClassDesc* desc = GetClassDirectory().FindClass(object->SuperClassID(), object->ClassID()))
        return desc->ClassName() ? desc->ClassName() : "";
    TSTR name;
    object->GetClassName(name);
    return name.str();
}

/// FALSE, with nothing written, for more bytes than a chunk can hold.
bool WriteBytes(MemorySave& isave, const void* data, std::size_t size) {
    if (size > ULONG_MAX) return false;
    return isave.Write(data, static_cast<ULONG>(size), nullptr) == IO_OK;
}

class SceneWriter {
public:
    IOResult Write(const SceneContents& scene, std::vector<unsigned char>& out);
    const std::string& Error() const { return error; }

private:
    bool Gather(const SceneContents& scene);
    /// The index of `object`, adding it (and its class) when first met; -1 for null.
    int Add(ReferenceTarget* object);
    int IndexOf(ReferenceTarget* object) const;
    bool WriteObject(MemorySave& isave, int index);
    std::string Describe(int index) const;
    bool Fail(std::string message);

    std::vector<ReferenceTarget*> objects;
    std::unordered_map<ReferenceTarget*, int> indices;
    std::vector<int> objectClass;
    std::vector<ClassEntry> classes;
    std::map<std::pair<SClass_ID, Class_ID>, int> classIndices;
    std::string error;
};

bool SceneWriter::Fail(std::string message) {
    error = std::move(message);
    return false;
}

std::string SceneWriter::Describe(int index) const {
    return "object " + std::to_string(index) + " (class \"" +
           PrintableName(classes[static_cast<std::size_t>(objectClass[index])].name) + "\")";
}

int SceneWriter::IndexOf(ReferenceTarget* object) const {
    auto it = indices.find(object);
    return it == indices.end() ? -1 : it->second;
}

int SceneWriter::Add(ReferenceTarget* object) {
    if (!object) return -1;
    if (int known = IndexOf(object); known >= 0) return known;
    auto index = static_cast<int>(objects.size());
    objects.push_back(object);
    indices.emplace(object, index);
    auto key = std::make_pair(object->SuperClassID(), object->ClassID());
    auto [it, added] = classIndices.emplace(key, static_cast<int>(classes.size()));
    if (added) classes.push_back({key.first, key.second, ClassNameOf(object)});
    objectClass.push_back(it->second);
    return index;
}

// Every object reachable from the nodes and roots, breadth first, so that each is saved once
// and shared references come back shared.
bool SceneWriter::Gather(const SceneContents& scene) {
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        INode* node = scene.nodes[i];
        if (!node) return Fail("node " + std::to_string(i) + " is null");
        if (IndexOf(node) >= 0) return Fail("node " + std::to_string(i) + " is listed twice");
        Add(node);
    }
    for (const SceneRoot& root : scene.roots) Add(root.target);
    for (std::size_t next = 0; next < objects.size(); ++next) {
        if (objects.size() >= static_cast<std::size_t>(INT_MAX))
            return Fail("the scene has too many objects");
        ReferenceTarget* object = objects[next];
        for (int i = 0; i < object->NumRefs(); ++i) Add(object->GetReference(i));
    }
    return true;
}

// The object's own chunks go into a buffer of their own first, so that a Save which leaves a
// chunk open, closes one of ours or writes outside a chunk cannot damage the file around it.
bool SceneWriter::WriteObject(MemorySave& isave, int index) {
    ReferenceTarget* object = objects[static_cast<std::size_t>(index)];
    std::vector<unsigned char> data;
    MemorySave objectSave(data);
    if (SaveObjectData(object, &objectSave) != IO_OK)
        return Fail(Describe(index) + " did not save");
    if (objectSave.Complete() != IO_OK)
        return Fail(Describe(index) + " left its chunks unbalanced or too large");

    isave.BeginChunk(SCENE_OBJECT_CHUNK);
    isave.BeginChunk(SCENE_OBJECT_CLASS_CHUNK);
    WriteInt(&isave, objectClass[static_cast<std::size_t>(index)]);
    isave.EndChunk();
    isave.BeginChunk(SCENE_OBJECT_DATA_CHUNK);
    if (!WriteBytes(isave, data.data(), data.size()))
        return Fail(Describe(index) + " saved more than a chunk holds");
    isave.EndChunk();
    isave.BeginChunk(SCENE_OBJECT_REFS_CHUNK);
    int count = object->NumRefs() > 0 ? object->NumRefs() : 0;
    WriteInt(&isave, count);
    for (int i = 0; i < count; ++i) WriteInt(&isave, IndexOf(object->GetReference(i)));
    isave.EndChunk();
    isave.EndChunk();
    return true;
}

IOResult SceneWriter::Write(const SceneContents& scene, std::vector<unsigned char>& out) {
    if (!Gather(scene)) return IO_ERROR;
    std::vector<unsigned char> bytes;
    AppendFileHeader(bytes, SCENE_FILE_MAGIC, SCENE_FILE_VERSION);
    // MemorySave keeps its first failure, so the structural calls are checked once at the end.
    MemorySave isave(bytes);
    bool fits = true;

    isave.BeginChunk(SCENE_CLASSES_CHUNK);
    for (const ClassEntry& c : classes) {
        isave.BeginChunk(SCENE_CLASS_CHUNK);
        WriteULong(&isave, c.superClass);
        WriteULong(&isave, c.classID.PartA());
        WriteULong(&isave, c.classID.PartB());
        fits &= WriteBytes(isave, c.name.data(), c.name.size());
        isave.EndChunk();
    }
    isave.EndChunk();

    isave.BeginChunk(SCENE_OBJECTS_CHUNK);
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (!WriteObject(isave, i)) return IO_ERROR;
    isave.EndChunk();

    isave.BeginChunk(SCENE_NODES_CHUNK);
    WriteInt(&isave, static_cast<int>(scene.nodes.size()));
    for (INode* node : scene.nodes) WriteInt(&isave, IndexOf(node));
    isave.EndChunk();

    isave.BeginChunk(SCENE_ROOTS_CHUNK);
    for (const SceneRoot& root : scene.roots) {
        isave.BeginChunk(SCENE_ROOT_CHUNK);
        WriteInt(&isave, IndexOf(root.target));
        fits &= WriteBytes(isave, root.name.data(), root.name.size());
        isave.EndChunk();
    }
    isave.EndChunk();

    isave.BeginChunk(SCENE_APP_CHUNK);
    fits &= WriteBytes(isave, scene.appData.data(), scene.appData.size());
    isave.EndChunk();

    isave.BeginChunk(SCENE_END_CHUNK);
    isave.EndChunk();

    if (!fits || isave.Complete() != IO_OK) {
        Fail("the scene is too large for a scene file");
        return IO_ERROR;
    }
    out = std::move(bytes);
    return IO_OK;
}

} // namespace

IOResult WriteScene(const SceneContents& scene, std::vector<unsigned char>& out,
                    std::string& error) {
    SceneWriter writer;
    IOResult res = writer.Write(scene, out);
    if (res != IO_OK) error = writer.Error();
    return res;
}
