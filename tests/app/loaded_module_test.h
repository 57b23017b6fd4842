// A fixture that loads the built module through the host's loader for every test, on a fresh
// core interface, as the program does, and lets go of it when the test is over.
#pragma once

#include "host/loader/module_library.h"
#include "host/scene/interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

/// `Base` is ::testing::Test or a TestWithParam. A derived SetUp calls this one first, under
/// ASSERT_NO_FATAL_FAILURE; a derived TearDown drops the scenes made with the module before
/// calling this one, which unloads it.
template <class Base = ::testing::Test>
class LoadedModuleTest : public Base {
protected:
    void SetUp() override {
        ResetCOREInterfaceForTests();
        ModuleLoad load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
        ASSERT_TRUE(load.library) << load.error;
        module_ = std::move(load.library);
    }
    void TearDown() override {
        ResetCOREInterfaceForTests();
        module_.reset();
    }

private:
    std::unique_ptr<ModuleLibrary> module_;
};
