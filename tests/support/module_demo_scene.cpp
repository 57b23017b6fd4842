#include "tests/support/module_demo_scene.h"

#include "gizmos/box_gizmo.h"
#include "gizmos/cylinder_gizmo.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/sphere_gizmo.h"
#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/reference_target.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_writer.h"
#include "host/shading/std_mtl.h"
#include "map/gizmo_blend_map.h"
#include "material/gizmo_blend_mtl.h"
#include "module/dll_main.h"
#include "module/lib_exports.h"

#include <initializer_list>
#include <string>

namespace {

const int LINKED_MODULE_OWNER = 0;

INode* AddGizmoNode(GizmoObject* gizmo, const char* name, const Matrix3& tm) {
    INode* node = GetCOREInterface()->CreateObjectNode(gizmo);
    node->SetName(name);
    node->SetNodeTM(0, tm);
    return node;
}

} // namespace

ModuleDemoScene::ModuleDemoScene() {
    auto* ball = new SphereGizmo;
    ball->pblock->SetValue(SPHERE_START_RADIUS, 0, 10.0f);
    ball->pblock->SetValue(SPHERE_END_RADIUS, 0, 30.0f);
    ball->pblock->SetValue(SPHERE_NOISE_TYPE, 0, 2);
    ball->pblock->SetValue(SPHERE_LEVELS, 0, 3.0f);
    AnimateOn();
    ball->pblock->SetValue(SPHERE_START_RADIUS, 160, 15.0f);
    ball->pblock->SetValue(SPHERE_INTENSITY, 320, 50.0f);
    AnimateOff();
    ballNode = AddGizmoNode(ball, "Ball", TransMatrix(Point3(0, 0, 20)));
    ballBlock = ball->pblock;

    auto* crate = new BoxGizmo;
    crate->pblock->SetValue(BOX_LENGTH, 0, 20.0f);
    crate->pblock->SetValue(BOX_WIDTH, 0, 40.0f);
    crate->pblock->SetValue(BOX_HEIGHT, 0, 30.0f);
    crate->pblock->SetValue(BOX_FALLOFF, 0, 10.0f);
    crate->pblock->SetValue(BOX_SHELL, 0, 1);
    crateNode = AddGizmoNode(crate, "Crate", RotateZMatrix(0.5f) * TransMatrix(Point3(50, 0, 0)));

    auto* post = new CylinderGizmo;
    post->pblock->SetValue(CYL_RADIUS, 0, 12.0f);
    post->pblock->SetValue(CYL_HEIGHT, 0, 40.0f);
    post->pblock->SetValue(CYL_NOISE_TYPE, 0, 3);
    post->pblock->SetValue(CYL_THRESHOLD_MODE, 0, 1);
    post->pblock->SetValue(CYL_NOISE_SPACE, 0, 1);
    postNode = AddGizmoNode(post, "Post", TransMatrix(Point3(-40, 10, 0)));

    field = new GizmoBlendMap;
    field->SetName("Field");
    field->SetColor(BLEND_MAP_GIZMO_COLOR, Color(1, 0.5f, 0), 0);
    field->AddGizmo(ballNode, 0);
    field->AddGizmo(crateNode, 0);
    field->AddGizmo(postNode, 0);
    field->RemoveGizmo(1);

    green = NewDefaultStdMat();
    green->SetName("Green");
    green->SetDiffuse(Color(0, 1, 0), 0);
    green->SetSubTexmap(0, field);

    blend = new GizmoBlendMtl;
    blend->SetName("Blend");
    blend->SetNumSubMtls(5);
    blend->SetSubMtl(2, green);
    blend->SetSlotNameQuietly(2, "Grass");
    blend->SetSlotNameQuietly(4, "Rust");
    blend->SetSlotEnabledQuietly(1, FALSE);
    blend->SetSlotEnabledQuietly(3, FALSE);
    blend->AddGizmo(crateNode, 1);
    blend->AddGizmo(ballNode, 2);
    blend->AddGizmo(postNode, 2);
    blend->RemoveGizmo(0, 1);
    for (ReferenceTarget* root : std::initializer_list<ReferenceTarget*>{blend, field, green})
        roots.emplace_back(root, MakerWatch(root));
}

ModuleDemoScene::~ModuleDemoScene() {
    for (auto& [root, watch] : roots)
        if (watch.Get()) root->DeleteMe();
}

SceneContents ModuleDemoScene::Contents() const {
    return SceneContents{{ballNode, crateNode, postNode},
                         {{"Blend", blend}, {"Field", field}, {"Green", green}, {"none", nullptr}},
                         {7, 0, 1, 2}};
}

std::vector<unsigned char> ModuleDemoScene::SaveFile() const {
    std::vector<unsigned char> file;
    std::string error;
    if (WriteScene(Contents(), file, error) != IO_OK) file.clear();
    return file;
}

LinkedModuleClasses::LinkedModuleClasses() {
    // Gizmos and materials name themselves from the string table.
    DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr);
    for (int i = 0; i < LibNumberClasses(); ++i)
        GetClassDirectory().AddClass(LibClassDesc(i), &LINKED_MODULE_OWNER);
}

LinkedModuleClasses::~LinkedModuleClasses() {
    GetClassDirectory().RemoveClasses(&LINKED_MODULE_OWNER);
}
