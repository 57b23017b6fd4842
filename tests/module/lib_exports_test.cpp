#include "module/lib_exports.h"

#include "module/dll_main.h"
#include "resources/get_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

class StartedModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr),
                  TRUE);
    }
};

TEST(LibExports, DescribeTheModuleAndTheHostItWasBuiltFor) {
    EXPECT_STREQ(LibDescription(), "Velorin v1.2");
    EXPECT_EQ(LibNumberClasses(), 5);
    EXPECT_EQ(LibVersion(), 0x0FA00800u);
    EXPECT_EQ(LibVersionRelease(LibVersion()), 4000u);
    EXPECT_EQ(LibVersionApi(LibVersion()), 8u);
    EXPECT_EQ(LibVersionSdkRevision(LibVersion()), 0u);
}

TEST(LibExports, IndicesOutsideTheClassesGiveNull) {
    for (int i : {5, 6, -1, INT_MIN, INT_MAX}) EXPECT_EQ(LibClassDesc(i), nullptr) << "index " << i;
}

TEST(LibExports, GiveFiveDistinctStablePointers) {
    std::set<ClassDesc*> seen;
    for (int i = 0; i < LibNumberClasses(); ++i) {
        ClassDesc* desc = LibClassDesc(i);
        ASSERT_NE(desc, nullptr) << "index " << i;
        EXPECT_EQ(LibClassDesc(i), desc) << "index " << i;
        seen.insert(desc);
    }
    EXPECT_EQ(seen.size(), 5u);
}

struct DescCase {
    int index;
    const char* className;
    SClass_ID superClass;
    Class_ID classID;
    const char* category;
};

std::ostream& operator<<(std::ostream& os, const DescCase& c) {
    return os << "index " << c.index << " (" << c.className << ")";
}

class ClassDescriptor : public StartedModule, public ::testing::WithParamInterface<DescCase> {};

TEST_P(ClassDescriptor, AnswersWithItsIdentity) {
    const DescCase& c = GetParam();
    ClassDesc* desc = LibClassDesc(c.index);
    ASSERT_NE(desc, nullptr) << c;
    EXPECT_EQ(desc->IsPublic(), TRUE) << c;
    ASSERT_NE(desc->ClassName(), nullptr) << c;
    EXPECT_STREQ(desc->ClassName(), c.className) << c;
    EXPECT_EQ(desc->SuperClassID(), c.superClass) << c;
    EXPECT_EQ(desc->ClassID(), c.classID) << c << ": " << desc->ClassID().ToString();
    ASSERT_NE(desc->Category(), nullptr) << c;
    EXPECT_STREQ(desc->Category(), c.category) << c;
    // The rest of the protocol keeps the host's defaults.
    EXPECT_EQ(desc->NumParamBlockDescs(), 0) << c;
    EXPECT_EQ(desc->NeedsToSave(), FALSE) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassDescriptor,
    ::testing::Values(
        DescCase{0, "VelSphere", 0x50, Class_ID(0x02DF6C97, 0x125A3FC0), "Velorin Gizmos"},
        DescCase{1, "Velorin", 0xC00, Class_ID(0x3AF43803, 0x413C7B11), ""},
        DescCase{2, "VelBox", 0x50, Class_ID(0x53C126E5, 0x7B0E6345), "Velorin Gizmos"},
        DescCase{3, "VelCyl", 0x50, Class_ID(0x0B052B80, 0x32891F74), "Velorin Gizmos"},
        DescCase{4, "VelorinMap", 0xC10, Class_ID(0x097E3804, 0x63F739FD), "3D Maps"}),
    [](const auto& info) { return std::string(info.param.className); });

TEST_F(StartedModule, MaterialAndMapNamesComeFromTheStringTable) {
    const struct {
        int index;
        int stringId;
    } cases[] = {{1, 5}, {4, 47}};
    for (const auto& c : cases) {
        const TCHAR* text = GetString(c.stringId);
        ASSERT_NE(text, nullptr) << "string " << c.stringId;
        std::string expected = text;
        ASSERT_NE(LibClassDesc(c.index)->ClassName(), nullptr) << "index " << c.index;
        EXPECT_EQ(LibClassDesc(c.index)->ClassName(), expected) << "index " << c.index;
    }
}

} // namespace
