// What the load-damage tests of the blend map and the blend material share: the module's demo
// scene in a fresh host with one of its objects saved, and fresh instances to load bytes into.
#pragma once

#include "host/core/class_desc.h"
#include "host/core/hold.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/scene/interface.h"
#include "host/shading/plain_shade_context.h"
#include "tests/support/module_demo_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

/// `saved` holds what the demo scene's object `Saved` writes; `Desc` makes the instances to
/// load into.
template <class T, T* ModuleDemoScene::*Saved, ClassDesc* (*Desc)()>
class LoadDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCOREInterfaceForTests();
        theHold.ResetForTests();
        scene = std::make_unique<ModuleDemoScene>();
        MemorySave isave(saved);
        ASSERT_EQ(((*scene).*Saved)->Save(&isave), IO_OK);
    }
    void TearDown() override {
        scene.reset();
        ResetCOREInterfaceForTests();
    }

    /// Loads `bytes` into an instance made for loading, as the scene reader does, updates it
    /// and hands it to `use` with a shading context whatever the result, then frees it.
    template <class Use>
    static IOResult LoadFresh(std::span<const unsigned char> bytes, Use use) {
        auto* made = static_cast<ReferenceTarget*>(Desc()->Create(TRUE));
        auto* object = dynamic_cast<T*>(made);
        EXPECT_NE(object, nullptr);
        if (!object) return IO_ERROR;
        MemoryLoad iload(bytes);
        IOResult res = object->Load(&iload);
        Interval valid = FOREVER;
        object->Update(0, valid);
        PlainShadeContext sc;
        sc.SetPoint(Point3(0, 0, 20));
        use(*object, sc);
        object->DeleteMe();
        return res;
    }

    LinkedModuleClasses classes;
    std::unique_ptr<ModuleDemoScene> scene;
    std::vector<unsigned char> saved;
};
