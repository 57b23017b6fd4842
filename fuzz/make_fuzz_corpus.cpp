// Writes the fuzz seed corpus from real writer output: a scene of every gizmo kind with a blend
// material and a blend map saved as the host saves it, those objects' own chunks and blocks,
// the module's resource section, hand-made chunk layouts (deep and wide nesting) and name
// tables.
#include "gizmos/box_gizmo.h"
#include "gizmos/cylinder_gizmo.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/sphere_gizmo.h"
#include "host/core/animate.h"
#include "host/core/chunk_io.h"
#include "host/core/class_directory.h"
#include "host/core/isave.h"
#include "host/core/module_resources.h"
#include "host/core/name_tab.h"
#include "host/core/param_block.h"
#include "host/core/reference_target.h"
#include "host/loader/elf_image.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/scene_file.h"
#include "host/scene/scene_writer.h"
#include "host/shading/std_mtl.h"
#include "map/gizmo_blend_map.h"
#include "material/gizmo_blend_mtl.h"
#include "module/dll_main.h"
#include "module/lib_exports.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const int MODULE_CLASSES_OWNER = 0;

class CorpusWriter {
public:
    explicit CorpusWriter(std::string root) : root(std::move(root)) {}

    /// Writes `bytes` as `<root>/<target>/<name>`.
    void Put(const char* target, const char* name, const Bytes& bytes) {
        std::string dir = root + "/" + target;
        std::error_code err;
        std::filesystem::create_directories(dir, err);
        std::string error;
        if (err || WriteWholeFile(dir + "/" + name, bytes, &error) != IO_OK) {
            std::fprintf(stderr, "%s/%s: %s\n", dir.c_str(), name,
                         err ? err.message().c_str() : error.c_str());
            ok = false;
        }
    }
    /// Writes what `body` saves, when the writer ends complete.
    void Put(const char* target, const char* name, const std::function<void(ISave&)>& body) {
        Bytes bytes;
        MemorySave isave(bytes);
        body(isave);
        if (isave.Complete() != IO_OK) {
            std::fprintf(stderr, "%s/%s: writer failed\n", target, name);
            ok = false;
            return;
        }
        Put(target, name, bytes);
    }
    /// The object's own chunks, as the scene file stores them.
    void PutObject(const char* target, const char* name, ReferenceTarget* object) {
        Put(target, name, [&](ISave& isave) { SaveObjectData(object, &isave); });
    }

    bool ok = true;

private:
    std::string root;
};

void Chunk(ISave& isave, USHORT id, const std::function<void()>& body) {
    isave.BeginChunk(id);
    body();
    isave.EndChunk();
}

NameTab SlotNames() {
    NameTab names;
    names.AddName("Base");
    names.AddName(nullptr);
    names.AddName("Rust");
    return names;
}

INode* AddGizmoNode(GizmoObject* gizmo, const char* name, const Matrix3& tm) {
    INode* node = GetCOREInterface()->CreateObjectNode(gizmo);
    node->SetName(name);
    node->SetNodeTM(0, tm);
    return node;
}

// The scene a user would build to see everything at once: three gizmos with animation, noise
// and a shell; a map on three slots with the middle one emptied; a standard material showing
// the map; a five-slot blend material with names, two disabled slots and a freed entry.
struct DemoScene {
    DemoScene() {
        auto* sphere = new SphereGizmo;
        sphere->pblock->SetValue(SPHERE_START_RADIUS, 0, 10.0f);
        sphere->pblock->SetValue(SPHERE_END_RADIUS, 0, 30.0f);
        sphere->pblock->SetValue(SPHERE_NOISE_TYPE, 0, 2);
        sphere->pblock->SetValue(SPHERE_LEVELS, 0, 3.0f);
        AnimateOn();
        sphere->pblock->SetValue(SPHERE_START_RADIUS, 160, 15.0f);
        sphere->pblock->SetValue(SPHERE_INTENSITY, 320, 50.0f);
        AnimateOff();
        sphereNode = AddGizmoNode(sphere, "Ball", TransMatrix(Point3(0, 0, 20)));
        spherePblock = sphere->pblock;

        auto* box = new BoxGizmo;
        box->pblock->SetValue(BOX_WIDTH, 0, 40.0f);
        box->pblock->SetValue(BOX_LENGTH, 0, 20.0f);
        box->pblock->SetValue(BOX_HEIGHT, 0, 30.0f);
        box->pblock->SetValue(BOX_FALLOFF, 0, 10.0f);
        box->pblock->SetValue(BOX_SHELL, 0, 1);
        boxNode = AddGizmoNode(box, "Crate", RotateZMatrix(0.5f) * TransMatrix(Point3(50, 0, 0)));

        auto* cylinder = new CylinderGizmo;
        cylinder->pblock->SetValue(CYL_RADIUS, 0, 12.0f);
        cylinder->pblock->SetValue(CYL_HEIGHT, 0, 40.0f);
        cylinder->pblock->SetValue(CYL_NOISE_TYPE, 0, 3);
        cylinder->pblock->SetValue(CYL_THRESHOLD_MODE, 0, 1);
        cylinder->pblock->SetValue(CYL_NOISE_SPACE, 0, 1);
        cylinderNode = AddGizmoNode(cylinder, "Post", TransMatrix(Point3(-40, 10, 0)));

        map = new GizmoBlendMap;
        map->SetName("Field");
        map->SetColor(BLEND_MAP_GIZMO_COLOR, Color(1, 0.5f, 0), 0);
        map->AddGizmo(sphereNode, 0);
        map->AddGizmo(boxNode, 0);
        map->AddGizmo(cylinderNode, 0);
        map->RemoveGizmo(1);

        green = NewDefaultStdMat();
        green->SetName("Green");
        green->SetDiffuse(Color(0, 1, 0), 0);
        green->SetSubTexmap(0, map);

        mtl = new GizmoBlendMtl;
        mtl->SetName("Blend");
        mtl->SetNumSubMtls(5);
        mtl->SetSubMtl(2, green);
        mtl->SetSlotName(2, "Grass");
        mtl->SetSlotName(4, "Rust");
        mtl->SetSlotEnabled(1, FALSE);
        mtl->SetSlotEnabled(3, FALSE);
        mtl->AddGizmo(sphereNode, 2);
        mtl->AddGizmo(boxNode, 1);
        mtl->AddGizmo(cylinderNode, 2);
        mtl->RemoveGizmo(0, 1);
        for (ReferenceTarget* root : std::initializer_list<ReferenceTarget*>{mtl, map, green})
            roots.emplace_back(root, MakerWatch(root));
    }
    ~DemoScene() {
        for (auto& [root, watch] : roots)
            if (watch.Get()) root->DeleteMe();
        ResetCOREInterfaceForTests();
    }

    Bytes Save(const std::vector<INode*>& nodes, const std::vector<SceneRoot>& sceneRoots) {
        Bytes file;
        std::string error;
        if (WriteScene(SceneContents{nodes, sceneRoots, {7, 0, 1, 2}}, file, error) != IO_OK)
            std::fprintf(stderr, "scene: %s\n", error.c_str());
        return file;
    }

    INode* sphereNode;
    INode* boxNode;
    INode* cylinderNode;
    IParamBlock* spherePblock;
    GizmoBlendMap* map;
    StdMat* green;
    GizmoBlendMtl* mtl;
    std::vector<std::pair<ReferenceTarget*, MakerWatch>> roots;
};

// The resource section of this program, which carries the module's records as the module does.
Bytes ResourceSection() {
    std::string error;
    std::optional<ElfImage> image = ElfImage::Read("/proc/self/exe", error);
    Bytes file;
    const ElfSection* section = image ? image->FindSection(VELORIN_RESOURCE_SECTION) : nullptr;
    if (!section || ReadWholeFile("/proc/self/exe", file, &error) != IO_OK ||
        section->offset + section->size > file.size()) {
        std::fprintf(stderr, "resource section: %s\n", error.c_str());
        return {};
    }
    auto begin = file.begin() + static_cast<long>(section->offset);
    return Bytes(begin, begin + static_cast<long>(section->size));
}

void WriteObjectSeeds(CorpusWriter& out, DemoScene& scene) {
    Bytes demo = scene.Save({scene.sphereNode, scene.boxNode, scene.cylinderNode},
                            {{"Blend", scene.mtl}, {"Field", scene.map}, {"Green", scene.green}});
    out.Put("scene_file", "seed_demo_scene", demo);
    out.Put("chunk_reader", "seed_scene_file", demo);
    out.Put("scene_file", "seed_map_only",
            scene.Save({scene.sphereNode}, {{"Field", scene.map}, {"none", nullptr}}));

    out.PutObject("map_load", "seed_three_slots_middle_empty", scene.map);
    out.PutObject("chunk_reader", "seed_map", scene.map);
    out.PutObject("mtl_load", "seed_five_slots_two_disabled", scene.mtl);
    out.PutObject("chunk_reader", "seed_material", scene.mtl);
    out.PutObject("param_block", "seed_sphere_keyed", scene.spherePblock);
    out.PutObject("param_block", "seed_standard_material", scene.green->GetReference(0));

    auto* freshMap = new GizmoBlendMap;
    out.PutObject("map_load", "seed_new", freshMap);
    freshMap->DeleteMe();
    auto* freshMtl = new GizmoBlendMtl;
    out.PutObject("mtl_load", "seed_new", freshMtl);
    freshMtl->DeleteMe();

    out.Put("resource_records", "seed_module_section", ResourceSection());
}

void WriteLayoutSeeds(CorpusWriter& out) {
    out.Put("chunk_reader", "seed_deep", [](ISave& isave) {
        for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) isave.BeginChunk(static_cast<USHORT>(d * 4));
        WriteInt(&isave, 7);
        for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) isave.EndChunk();
    });
    out.Put("chunk_reader", "seed_wide", [](ISave& isave) {
        for (int i = 0; i < 64; ++i)
            Chunk(isave, static_cast<USHORT>(i), [&] {
                for (int k = 0; k < i % 5; ++k) WriteInt(&isave, i * k);
            });
    });
    out.Put("chunk_reader", "seed_mixed", [](ISave& isave) {
        Chunk(isave, 0x0002, [&] {
            WriteInt(&isave, 2);
            Chunk(isave, 0x0005, [&] { isave.Write("abcdefghijklmnopq", 17, nullptr); });
            Chunk(isave, 0x0003, [&] { Chunk(isave, 0x0001, [&] { WriteFloat(&isave, 1.0f); }); });
        });
    });

    out.Put("name_tab", "seed_slot_names", [](ISave& isave) { SlotNames().Save(&isave); });
    out.Put("name_tab", "seed_empty", [](ISave&) {});
    out.Put("name_tab", "seed_absent_and_empty", [](ISave& isave) {
        NameTab tab;
        tab.SetSize(4);
        tab.SetName(2, "");
        tab.Save(&isave);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR (seeds go to CORPUS_DIR/<target>/)\n", argv[0]);
        return 2;
    }
    // The module is linked in: start it and offer its classes as the loader would.
    DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr);
    for (int i = 0; i < LibNumberClasses(); ++i)
        GetClassDirectory().AddClass(LibClassDesc(i), &MODULE_CLASSES_OWNER);

    CorpusWriter out(argv[1]);
    {
        DemoScene scene;
        WriteObjectSeeds(out, scene);
    }
    WriteLayoutSeeds(out);
    GetClassDirectory().RemoveClasses(&MODULE_CLASSES_OWNER);
    return out.ok ? 0 : 1;
}
