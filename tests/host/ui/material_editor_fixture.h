// The material editor made for each test on fresh windows, undo and core interface, with a
// holder that keeps what the test makes alive as a scene would; the editor goes first after
// the test, then the undo steps, then what was held.
#pragma once

#include "host/core/hold.h"
#include "host/core/reference_holder.h"
#include "host/scene/interface.h"
#include "host/ui/material_editor.h"
#include "tests/host/ui/test_dialogs.h"

#include <memory>

class MaterialEditorFixture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        editor = std::make_unique<MaterialEditor>();
    }
    void TearDown() override {
        editor.reset();
        theHold.ResetForTests();
        held.reset();
        ResetCOREInterfaceForTests();
        WindowTest::TearDown();
    }

    /// Keeps `m` alive until the end of the test, as a scene keeps what it holds.
    template <class T>
    T* Keep(T* m) {
        held->Hold(m);
        return m;
    }

    std::unique_ptr<MaterialEditor> editor;
    std::unique_ptr<ReferenceHolder<>> held = std::make_unique<ReferenceHolder<>>();
};
