// The gizmo scene for tests of the blend map and the blend material: the objects a test made are
// freed at its end, and one of them can travel through a scene file into a fresh host.
#pragma once

#include "gizmos/gizmo_blocks.h"
#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "tests/support/gizmo_scene.h"
#include "tests/support/module_demo_scene.h"

#include <string>
#include <vector>

class BlendOwnerFixture : public GizmoScene {
protected:
    void SetUp() override {
        GizmoScene::SetUp();
        AnimateOff();
    }
    void TearDown() override {
        AnimateOff();
        theHold.ResetForTests();
        for (ReferenceTarget* m : kept) m->DeleteMe();
        kept.clear();
        GizmoScene::TearDown();
    }
    /// Frees `m` (an object nothing refers to) at the end of the test.
    template <class T>
    T* Keep(T* m) {
        kept.push_back(m);
        return m;
    }
    /// A sphere node at `pos` with the given radii and Intensity in percent.
    INode* Sphere(float startRadius, float endRadius, const Point3& pos, float intensity = 100.0f) {
        auto* gizmo = new SphereGizmo;
        gizmo->pblock->SetValue(SPHERE_START_RADIUS, 0, startRadius);
        gizmo->pblock->SetValue(SPHERE_END_RADIUS, 0, endRadius);
        gizmo->pblock->SetValue(SPHERE_INTENSITY, 0, intensity);
        return AddNode(gizmo, pos);
    }
    /// Saves the scene's nodes with `root` (a kept object) as the one root of a scene file,
    /// frees `root` and the whole host, and reads the file back: the root read back, kept, or
    /// null after a failure the test has been told of.
    template <class T>
    T* ThroughSceneFile(T* root) {
        LinkedModuleClasses classes;
        SceneContents scene;
        for (int i = 0; i < ip->NumSceneNodes(); ++i) scene.nodes.push_back(ip->GetSceneNode(i));
        scene.roots.push_back({"root", root});
        std::vector<unsigned char> file;
        std::string error;
        if (WriteScene(scene, file, error) != IO_OK) {
            ADD_FAILURE() << "the scene was not written: " << error;
            return nullptr;
        }

        std::erase(kept, root);
        root->DeleteMe();
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        ip = GetCOREInterface();
        EXPECT_EQ(ip->NumSceneNodes(), 0) << "the old scene is gone";

        LoadedScene loaded;
        SceneLoadReport report;
        if (ReadScene(file, loaded, report) != IO_OK) {
            ADD_FAILURE() << "the scene was not read: " << report;
            return nullptr;
        }
        EXPECT_TRUE(report.warnings.empty()) << report;
        for (const SceneRoot& r : loaded.roots)
            if (r.target) Keep(r.target);
        if (loaded.roots.size() != 1) {
            ADD_FAILURE() << loaded.roots.size() << " roots read back";
            return nullptr;
        }
        auto* back = dynamic_cast<T*>(loaded.roots[0].target);
        EXPECT_NE(back, nullptr) << "the root read back is of another class";
        return back;
    }

    std::vector<ReferenceTarget*> kept;
};
