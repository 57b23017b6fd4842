#include "host/core/class_directory.h"
#include "host/core/host_class_desc.h"

#include <gtest/gtest.h>

namespace {

// A descriptor whose instances are plain ints, enough to see which descriptor made them.
class FakeDesc : public ClassDesc {
public:
    FakeDesc(SClass_ID sc, Class_ID id, int tag) : sc_(sc), id_(id), tag_(tag) {}
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override {
        lastLoading = loading;
        return new int(tag_);
    }
    const TCHAR* ClassName() override { return "Fake"; }
    SClass_ID SuperClassID() override { return sc_; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return ""; }
    BOOL lastLoading = -1;

private:
    SClass_ID sc_;
    Class_ID id_;
    int tag_;
};

const int moduleA = 0, moduleB = 0;

class ClassDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override { dir.ResetForTests(); }
    ClassDirectory& dir = GetClassDirectory();
    FakeDesc helper{HELPER_CLASS_ID, Class_ID(1, 2), 1};
    FakeDesc sameIdOtherFamily{MATERIAL_CLASS_ID, Class_ID(1, 2), 2};
    FakeDesc duplicate{HELPER_CLASS_ID, Class_ID(1, 2), 3};
    FakeDesc other{HELPER_CLASS_ID, Class_ID(1, 3), 4};
};

TEST_F(ClassDirectoryTest, RefusesASecondDescriptorForTheSameClassAndReportsIt) {
    EXPECT_EQ(dir.AddClass(&helper, &moduleA), CLASS_ADDED);
    EXPECT_EQ(dir.AddClass(&sameIdOtherFamily, &moduleA), CLASS_ADDED)
        << "the class id is unique only within its super class";
    EXPECT_EQ(dir.AddClass(&duplicate, &moduleB), CLASS_DUPLICATE);
    EXPECT_EQ(dir.AddClass(nullptr, &moduleB), CLASS_INVALID);
    EXPECT_EQ(dir.FindClass(HELPER_CLASS_ID, Class_ID(1, 2)), &helper);
    EXPECT_EQ(dir.FindClass(MATERIAL_CLASS_ID, Class_ID(1, 2)), &sameIdOtherFamily);
    EXPECT_EQ(dir.FindClass(HELPER_CLASS_ID, Class_ID(9, 9)), nullptr);
}

TEST_F(ClassDirectoryTest, CreatesThroughTheMatchingDescriptorWithTheLoadingFlag) {
    dir.AddClass(&helper, &moduleA);
    dir.AddClass(&sameIdOtherFamily, &moduleA);
    int* made = static_cast<int*>(dir.CreateInstance(MATERIAL_CLASS_ID, Class_ID(1, 2), TRUE));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, 2);
    EXPECT_EQ(sameIdOtherFamily.lastLoading, TRUE);
    delete made;
    EXPECT_EQ(dir.CreateInstance(TEXMAP_CLASS_ID, Class_ID(1, 2)), nullptr);
}

TEST_F(ClassDirectoryTest, RemovesOneModulesClassesAndKeepsTheHostsOwn) {
    int hostClasses = dir.Count();
    dir.AddClass(&helper, &moduleA);
    dir.AddClass(&other, &moduleA);
    dir.AddClass(&sameIdOtherFamily, &moduleB);
    ASSERT_EQ(dir.Count(), hostClasses + 3);
    EXPECT_EQ(dir.GetEntry(hostClasses + 2).owner, &moduleB);

    EXPECT_EQ(dir.RemoveClasses(&moduleA), 2);
    EXPECT_EQ(dir.FindClass(HELPER_CLASS_ID, Class_ID(1, 2)), nullptr);
    EXPECT_EQ(dir.FindClass(MATERIAL_CLASS_ID, Class_ID(1, 2)), &sameIdOtherFamily);
    EXPECT_EQ(dir.AddClass(&duplicate, &moduleB), CLASS_ADDED) << "the id is free again";

    dir.ResetForTests();
    EXPECT_EQ(dir.Count(), hostClasses);
}

TEST_F(ClassDirectoryTest, IteratesInRegistrationOrder) {
    int hostClasses = dir.Count();
    dir.AddClass(&other, &moduleA);
    dir.AddClass(&helper, &moduleA);
    std::vector<ClassDesc*> seen;
    for (const auto& e : dir) seen.push_back(e.desc);
    ASSERT_EQ(static_cast<int>(seen.size()), hostClasses + 2);
    EXPECT_EQ(seen[hostClasses], &other);
    EXPECT_EQ(seen[hostClasses + 1], &helper);
    EXPECT_TRUE(dir.RemoveClass(&other));
    EXPECT_FALSE(dir.RemoveClass(&other));
}

// The smallest class a host descriptor can make.
class PlainTarget : public ReferenceTarget {};

TEST(HostClassDesc, IsInTheDirectoryForItsWholeLifeAndMakesItsClass) {
    ClassDirectory& dir = GetClassDirectory();
    const Class_ID id(0x4C0C41A5, 7);
    {
        HostClassDesc<PlainTarget> desc("Plain", REF_TARGET_CLASS_ID, id);
        ASSERT_EQ(dir.FindClass(REF_TARGET_CLASS_ID, id), &desc);
        dir.ResetForTests();
        EXPECT_EQ(dir.FindClass(REF_TARGET_CLASS_ID, id), &desc)
            << "a host class is no module's to take away";
        auto* made =
            static_cast<ReferenceTarget*>(dir.CreateInstance(REF_TARGET_CLASS_ID, id, TRUE));
        EXPECT_NE(dynamic_cast<PlainTarget*>(made), nullptr);
        delete made;
        EXPECT_STREQ(desc.ClassName(), "Plain");
        EXPECT_EQ(desc.SuperClassID(), REF_TARGET_CLASS_ID);
        EXPECT_EQ(desc.ClassID(), id);
        EXPECT_FALSE(desc.IsPublic());
        EXPECT_STREQ(desc.Category(), "");
    }
    EXPECT_EQ(dir.FindClass(REF_TARGET_CLASS_ID, id), nullptr) << "gone with its descriptor";
}

} // namespace
