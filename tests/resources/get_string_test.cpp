#include "resources/get_string.h"

#include "module/dll_main.h"

#include <gtest/gtest.h>

#include <string>

namespace {

HINSTANCE TestImage() {
    return GetModuleHandleFromAddress(&moduleInstance);
}

TEST(GetString, IsNullBeforeTheEntryPointRan) {
    HINSTANCE saved = moduleInstance;
    moduleInstance = nullptr;
    EXPECT_EQ(GetString(1), nullptr);
    moduleInstance = saved;
}

class StringTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DllMain(TestImage(), DLL_PROCESS_ATTACH, nullptr), TRUE); }
};

TEST_F(StringTable, IdsWithoutAStringGiveNull) {
    for (int id : {0, 8, 40, 43, 53, 60, -1, 1 << 20}) EXPECT_EQ(GetString(id), nullptr) << id;
}

TEST_F(StringTable, AnInstanceWithoutResourcesGivesNull) {
    // The host library is loaded but carries no resources of its own.
    moduleInstance =
        GetModuleHandleFromAddress(reinterpret_cast<const void*>(&GetModuleHandleFromAddress));
    EXPECT_EQ(GetString(1), nullptr);
}

TEST_F(StringTable, EachCallReusesTheSharedBuffer) {
    const TCHAR* first = GetString(1);
    ASSERT_NE(first, nullptr);
    std::string copy = first;
    const TCHAR* second = GetString(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(copy, "VelSphere Parameters");
    EXPECT_STREQ(first, "Start Radius") << "the buffer is shared, so the first text is gone";
}

struct StringCase {
    int id;
    const char* text;
};

class StringEntry : public StringTable, public ::testing::WithParamInterface<StringCase> {};

TEST_P(StringEntry, HoldsItsText) {
    const TCHAR* text = GetString(GetParam().id);
    ASSERT_NE(text, nullptr) << "string " << GetParam().id;
    EXPECT_STREQ(text, GetParam().text) << "string " << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringEntry,
    ::testing::Values(
        StringCase{1, "VelSphere Parameters"}, StringCase{2, "Start Radius"},
        StringCase{3, "End Radius"}, StringCase{4, "Parameter"}, StringCase{5, "Velorin"},
        StringCase{6, "Param Change"}, StringCase{7, "None"}, StringCase{9, "Basic Parameters"},
        StringCase{10, "Intensity"}, StringCase{11, "Bias"}, StringCase{12, "Levels"},
        StringCase{13, "Phase"}, StringCase{14, "Size"}, StringCase{15, "High"},
        StringCase{16, "Low"}, StringCase{17, "Length"}, StringCase{18, "Width"},
        StringCase{19, "Height"}, StringCase{20, "Falloff Radius"}, StringCase{21, "Intensity"},
        StringCase{22, "Levels"}, StringCase{23, "Phase"}, StringCase{24, "Size"},
        StringCase{25, "High"}, StringCase{26, "Low"}, StringCase{27, "Radius"},
        StringCase{28, "Height"}, StringCase{29, "Falloff Radius"}, StringCase{30, "Intensity"},
        StringCase{31, "Levels"}, StringCase{32, "Phase"}, StringCase{33, "Size"},
        StringCase{34, "High"}, StringCase{35, "Low"}, StringCase{36, "Parameter"},
        StringCase{37, "Parameter"}, StringCase{38, "VelBox Parameters"},
        StringCase{39, "VelCyl Parameters"}, StringCase{44, "About Velorin"},
        StringCase{45, "Bias"}, StringCase{46, "Bias"}, StringCase{47, "VelorinMap"},
        StringCase{48, "Parameters"}, StringCase{49, "Output"}, StringCase{50, "Base Color"},
        StringCase{51, "Gizmo Color"}, StringCase{52, "Base"}),
    [](const auto& info) { return "Id" + std::to_string(info.param.id); });

} // namespace
