#include "api/class_ids.h"
#include "gizmos/gizmo_blocks.h"
#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/hold.h"
#include "host/core/whole_file.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "module/lib_exports.h"
#include "tests/app/temp_folder.h"
#include "tests/support/gizmo_scene.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Before the first key, at keys, between keys and after the last one.
const TimeValue TIMES[] = {-160, 0, 80, 160, 240, 320, 400, 4800};

// Floats as their bits, so that only the same value passes.
struct Bits {
    float v;
};

std::ostream& operator<<(std::ostream& os, Bits b) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(b.v));
    return os << text;
}

// Everything a user could see of the scene at the sample times, one line per fact so that a
// difference shows where it is: node names and states, transforms and every gizmo parameter
// with its validity.
std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    IObjParam* ip = GetCOREInterface();
    for (int n = 0; n < ip->NumSceneNodes(); ++n) {
        INode* node = ip->GetSceneNode(n);
        auto* gizmo = dynamic_cast<GizmoObject*>(node->GetObjectRef());
        std::ostringstream head;
        head << node->GetName() << " selected " << node->Selected() << " hidden "
             << node->IsHidden() << " class " << (gizmo ? gizmo->ClassID().ToString() : "none");
        lines.push_back(head.str());
        for (TimeValue t : TIMES) {
            std::ostringstream row;
            row << node->GetName() << " tm at " << t << ":";
            Matrix3 tm = node->GetNodeTM(t);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) row << " " << Bits{tm.GetRow(r)[c]};
            lines.push_back(row.str());
        }
        if (!gizmo || !gizmo->pblock) continue;
        IParamBlock* pb = gizmo->pblock;
        for (int i = 0; i < pb->NumParams(); ++i)
            for (TimeValue t : TIMES) {
                std::ostringstream row;
                row << node->GetName() << " param " << i << " at " << t << ": ";
                Interval valid = FOREVER;
                float f = 0.0f;
                int k = 0;
                if (pb->GetParameterType(i) == TYPE_INT && pb->GetValue(i, t, k, valid))
                    row << "int " << k;
                else if (pb->GetValue(i, t, f, valid))
                    row << "float " << Bits{f};
                else
                    row << "unreadable";
                row << " valid " << valid;
                lines.push_back(row.str());
            }
    }
    return lines;
}

void ExpectSameLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
}

const int MODULE_OWNER = 0;

void RegisterModuleClasses() {
    for (int i = 0; i < LibNumberClasses(); ++i)
        ASSERT_EQ(GetClassDirectory().AddClass(LibClassDesc(i), &MODULE_OWNER), CLASS_ADDED) << i;
}

// The fixture's three gizmos, made to differ: one animated on two parameters and in its
// node's transform, the others with constants of every kind, rotated, selected or hidden.
class GizmoSceneFileTest : public GizmoScene {
protected:
    void SetUp() override {
        GizmoScene::SetUp();
        RegisterModuleClasses();

        AnimateOn();
        sphere->pblock->SetValue(SPHERE_START_RADIUS, 160, 15.0f);
        sphere->pblock->SetValue(SPHERE_START_RADIUS, 320, 12.5f);
        sphere->pblock->SetValue(SPHERE_INTENSITY, 320, 40.0f);
        sphereNode->SetNodeTM(320, RotateXMatrix(0.75f) * TransMatrix(Point3(-5, 120, 7.5f)));
        AnimateOff();

        box->pblock->SetValue(BOX_FALLOFF, 0, 2.5f);
        box->pblock->SetValue(BOX_SHELL, 0, 1);
        box->pblock->SetValue(BOX_NOISE_TYPE, 0, 2);
        box->pblock->SetValue(BOX_LEVELS, 0, 4.5f);
        box->pblock->SetValue(BOX_PHASE, 0, 0.1f);
        boxNode->SetSelected(TRUE);
        cylinder->pblock->SetValue(CYL_FALLOFF, 0, -3.0f);
        cylinder->pblock->SetValue(CYL_BIAS, 0, 1.0f / 3.0f);
        cylinder->pblock->SetValue(CYL_THRESHOLD_MODE, 0, 1);
        cylinder->pblock->SetValue(CYL_NOISE_SPACE, 0, 1);
        cylinderNode->SetNodeTM(0, RotateZMatrix(0.3f) * TransMatrix(Point3(100, 0, 0)));
        cylinderNode->Hide(TRUE);
        ASSERT_TRUE(folder.Made());
    }
    void TearDown() override {
        GizmoScene::TearDown();
        GetClassDirectory().RemoveClasses(&MODULE_OWNER);
        AnimateOff();
    }

    /// Saves every scene node to a file and returns its path.
    std::string SaveToFile() {
        SceneContents scene;
        for (int i = 0; i < ip->NumSceneNodes(); ++i) scene.nodes.push_back(ip->GetSceneNode(i));
        Bytes bytes;
        std::string error;
        EXPECT_EQ(WriteScene(scene, bytes, error), IO_OK) << error;
        std::string path = folder.Path("gizmos.vscn");
        EXPECT_EQ(WriteWholeFile(path, bytes, &error), IO_OK) << error;
        return path;
    }
    /// What quitting and starting the program again would leave: an empty scene, no undo, no
    /// module classes (the caller registers them again, or not).
    void Restart() {
        GizmoObject::editedGizmo = nullptr;
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        GetClassDirectory().ResetForTests();
        AnimateOff();
        ip = GetCOREInterface();
        box = nullptr;
        cylinder = nullptr;
        sphere = nullptr;
        boxNode = cylinderNode = sphereNode = nullptr;
    }
    static Bytes ReadFile(const std::string& path) {
        Bytes bytes;
        std::string error;
        EXPECT_EQ(ReadWholeFile(path, bytes, &error), IO_OK) << error;
        return bytes;
    }

    TempFolder folder;
};

TEST_F(GizmoSceneFileTest, SavedGizmosComeBackExactlyAfterARestart) {
    // The animation is really there to be saved: linear between keys.
    EXPECT_EQ(Param(sphere, SPHERE_START_RADIUS, 80), 12.5f);
    EXPECT_EQ(Param(sphere, SPHERE_START_RADIUS, 240), 13.75f);
    std::vector<std::string> before = Snapshot();
    std::string path = SaveToFile();

    Restart();
    RegisterModuleClasses();
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(ReadScene(ReadFile(path), loaded, report), IO_OK) << report;
    EXPECT_TRUE(report.warnings.empty()) << report;
    ASSERT_EQ(loaded.nodes.size(), 3u);
    ExpectSameLines(Snapshot(), before);

    // Each gizmo holds its loaded block, registered as its maker: the block's parameter-name
    // query reaches the gizmo.
    struct Expected {
        const char* node;
        Class_ID classID;
        int numParams;
        int param;
        const char* name;
    } expected[] = {
        {"VelBox001", BOX_GIZMO_CLASS_ID, BOX_NUM_PARAMS, BOX_WIDTH, "Width"},
        {"VelCyl001", CYLINDER_GIZMO_CLASS_ID, CYL_NUM_PARAMS, CYL_FALLOFF, "Falloff Radius"},
        {"VelSphere001", SPHERE_GIZMO_CLASS_ID, SPHERE_NUM_PARAMS, SPHERE_END_RADIUS, "End Radius"},
    };
    for (const Expected& e : expected) {
        INode* node = ip->GetINodeByName(e.node);
        ASSERT_NE(node, nullptr) << e.node;
        auto* gizmo = dynamic_cast<GizmoObject*>(node->GetObjectRef());
        ASSERT_NE(gizmo, nullptr) << e.node;
        EXPECT_EQ(gizmo->ClassID(), e.classID) << e.node;
        ASSERT_NE(gizmo->pblock, nullptr) << e.node;
        EXPECT_EQ(gizmo->GetReference(0), gizmo->pblock) << e.node;
        EXPECT_EQ(gizmo->pblock->NumParams(), e.numParams) << e.node;
        EXPECT_EQ(gizmo->pblock->NumDependents(), 1) << e.node;
        EXPECT_EQ(gizmo->pblock->GetParamName(e.param), e.name) << e.node;
    }
}

TEST_F(GizmoSceneFileTest, WithoutTheModuleTheNodesLoadEmptyAndEachClassIsNamed) {
    std::string path = SaveToFile();
    Restart();
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(ReadScene(ReadFile(path), loaded, report), IO_OK) << report;
    ASSERT_EQ(report.warnings.size(), 3u) << report;
    const std::pair<const char*, Class_ID> classes[] = {{"\"VelBox\"", BOX_GIZMO_CLASS_ID},
                                                        {"\"VelCyl\"", CYLINDER_GIZMO_CLASS_ID},
                                                        {"\"VelSphere\"", SPHERE_GIZMO_CLASS_ID}};
    for (const auto& [name, id] : classes) {
        bool named = false;
        for (const std::string& w : report.warnings)
            named |=
                w.find(name) != std::string::npos && w.find(id.ToString()) != std::string::npos;
        EXPECT_TRUE(named) << name << " " << id.ToString() << " in " << report;
    }
    ASSERT_EQ(ip->NumSceneNodes(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ip->GetSceneNode(i)->GetObjectRef(), nullptr) << i;
    EXPECT_NE(ip->GetINodeByName("VelSphere001"), nullptr);
}

TEST_F(GizmoSceneFileTest, AFileCutShortIsRefusedAndTheSceneStaysEmpty) {
    Bytes whole = ReadFile(SaveToFile());
    Restart();
    RegisterModuleClasses();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
        LoadedScene loaded;
        SceneLoadReport report;
        ASSERT_EQ(ReadScene(cut, loaded, report), IO_ERROR) << "cut to " << size;
        EXPECT_LE(report.offset, size) << "cut to " << size << ": " << report;
        ASSERT_EQ(ip->NumSceneNodes(), 0) << "cut to " << size;
    }
}

} // namespace
