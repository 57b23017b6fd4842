// Out of memory while a descriptor creates its object: the host expects null from Create, never
// an exception across the module's boundary, and nothing left half made.
#include "host/core/reference_target.h"
#include "module/lib_exports.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/gizmo_scene.h"

#include <gtest/gtest.h>

namespace {

class CreateOutOfMemory : public GizmoScene {
protected:
    void SetUp() override {
        GizmoScene::SetUp();
        StartModule();
    }
};

// Every allocation Create makes is failed in turn, the first (the object itself) to the
// last, until one creation runs out of none.
TEST_F(CreateOutOfMemory, GivesNullWhereverMemoryRunsOut) {
    for (int i = 0; i < LibNumberClasses(); ++i) {
        ClassDesc* desc = LibClassDesc(i);
        for (std::size_t successes = 0;; ++successes) {
            void* made = nullptr;
            bool ranOut = false;
            {
                AllocationWatch watch;
                watch.FailAfter(successes);
                made = desc->Create(FALSE);
                ranOut = watch.Failed();
            }
            if (!ranOut) {
                ASSERT_NE(made, nullptr) << desc->ClassName();
                static_cast<ReferenceTarget*>(made)->DeleteThis();
                EXPECT_GT(successes, 0u) << desc->ClassName() << " allocated nothing";
                break;
            }
            EXPECT_EQ(made, nullptr)
                << desc->ClassName() << ", memory out after " << successes << " allocations";
            if (made) static_cast<ReferenceTarget*>(made)->DeleteThis();
        }
    }
}

} // namespace
