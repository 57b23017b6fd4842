#include "module/dll_main.h"

#include "host/ui/controls_init.h"

#include <gtest/gtest.h>

namespace {

// The module as the host finds it before loading: no instance yet, controls not started.
class FreshModule : public ::testing::Test {
protected:
    void SetUp() override {
        moduleInstance = nullptr;
        controlsInitialised = false;
    }
    HINSTANCE self = GetModuleHandleFromAddress(&moduleInstance);
};

TEST_F(FreshModule, FirstCallStartsTheControlsOnceWithTheInstance) {
    ASSERT_NE(self, nullptr);
    ControlsInitRecord before = GetControlsInitRecord();

    EXPECT_EQ(DllMain(self, DLL_PROCESS_ATTACH, nullptr), TRUE);
    ControlsInitRecord first = GetControlsInitRecord();
    EXPECT_EQ(first.customControlsCalls, before.customControlsCalls + 1) << first;
    EXPECT_EQ(first.commonControlsCalls, before.commonControlsCalls + 1) << first;
    EXPECT_EQ(first.lastInstance, self) << first;
    EXPECT_TRUE(controlsInitialised);

    EXPECT_EQ(DllMain(self, DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(GetControlsInitRecord(), first) << "a second call started the controls again";
}

TEST_F(FreshModule, EveryReasonStoresTheInstanceAndSucceeds) {
    const ULONG reasons[] = {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH,
                             DLL_PROCESS_DETACH};
    auto other = reinterpret_cast<HINSTANCE>(0x10000);
    for (ULONG reason : reasons) {
        EXPECT_EQ(DllMain(other, reason, nullptr), TRUE) << "reason " << reason;
        EXPECT_EQ(moduleInstance, other) << "reason " << reason;
        EXPECT_EQ(DllMain(self, reason, nullptr), TRUE) << "reason " << reason;
        EXPECT_EQ(moduleInstance, self) << "reason " << reason;
    }
}

} // namespace
