#include "host/loader/module_library.h"

#include "host/core/class_directory.h"
#include "host/core/whole_file.h"
#include "host/library/elf_image.h"
#include "host/library/module_resources.h"
#include "host/library/version_resource.h"
#include "resources/resource_ids.h"
#include "tests/app/temp_folder.h"
#include "tests/support/module_image_damage.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

struct ExpectedClass {
    const char* name;
    SClass_ID superClass;
    Class_ID classID;
    const char* category;
};

// The module's classes in the order it lists them.
const ExpectedClass VELORIN_CLASSES[] = {
    {"VelSphere", 0x50, Class_ID(0x02DF6C97, 0x125A3FC0), "Velorin Gizmos"},
    {"Velorin", 0xC00, Class_ID(0x3AF43803, 0x413C7B11), ""},
    {"VelBox", 0x50, Class_ID(0x53C126E5, 0x7B0E6345), "Velorin Gizmos"},
    {"VelCyl", 0x50, Class_ID(0x0B052B80, 0x32891F74), "Velorin Gizmos"},
    {"VelorinMap", 0xC10, Class_ID(0x097E3804, 0x63F739FD), "3D Maps"},
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class LoadedVelorin : public ::testing::Test {
protected:
    void SetUp() override {
        classesBefore = GetClassDirectory().Count();
        load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
        ASSERT_TRUE(load.library) << load.error;
    }
    ModuleLibrary& Module() { return *load.library; }

    int classesBefore = 0;
    ModuleLoad load;
};

TEST_F(LoadedVelorin, AnswersTheFourQueries) {
    EXPECT_EQ(Module().Description(), "Velorin v1.2");
    EXPECT_EQ(Module().Version(), 0x0FA00800u);
    EXPECT_NE(Module().Instance(), nullptr);
    ASSERT_EQ(Module().Classes().size(), std::size(VELORIN_CLASSES));
    for (std::size_t i = 0; i < std::size(VELORIN_CLASSES); ++i) {
        const ExpectedClass& expected = VELORIN_CLASSES[i];
        ClassDesc* desc = Module().Classes()[i];
        ASSERT_NE(desc->ClassName(), nullptr) << "class " << i;
        EXPECT_STREQ(desc->ClassName(), expected.name) << "class " << i;
        EXPECT_EQ(desc->SuperClassID(), expected.superClass) << expected.name;
        EXPECT_EQ(desc->ClassID(), expected.classID) << expected.name;
        ASSERT_NE(desc->Category(), nullptr) << expected.name;
        EXPECT_STREQ(desc->Category(), expected.category) << expected.name;
    }
}

TEST_F(LoadedVelorin, RegistersItsFiveClasses) {
    EXPECT_TRUE(load.warnings.empty()) << load.warnings.front();
    EXPECT_EQ(GetClassDirectory().Count(), classesBefore + 5);
    EXPECT_EQ(Module().RegisteredClasses(), Module().Classes());
    for (const ExpectedClass& expected : VELORIN_CLASSES) {
        ClassDesc* found = GetClassDirectory().FindClass(expected.superClass, expected.classID);
        ASSERT_NE(found, nullptr) << expected.name;
        EXPECT_STREQ(found->ClassName(), expected.name);
    }
}

TEST_F(LoadedVelorin, UnloadingRemovesItsClasses) {
    load.library.reset();
    EXPECT_EQ(GetClassDirectory().Count(), classesBefore);
    for (const ExpectedClass& expected : VELORIN_CLASSES)
        EXPECT_EQ(GetClassDirectory().FindClass(expected.superClass, expected.classID), nullptr)
            << expected.name;
}

TEST_F(LoadedVelorin, ASecondLoadOfTheSameModuleIsRefused) {
    ModuleLoad again = ModuleLibrary::Load(VELORIN_MODULE_PATH);
    EXPECT_FALSE(again.library);
    EXPECT_EQ(again.error,
              std::string("cannot load ") + VELORIN_MODULE_PATH + ": it is already loaded");
    EXPECT_EQ(GetClassDirectory().Count(), classesBefore + 5);
}

struct LoadStringCase {
    UINT id;
    int capacity;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const LoadStringCase& c) {
    return os << "id " << c.id << " into " << c.capacity << " characters";
}

TEST_F(LoadedVelorin, LoadStringReadsTheModuleTableThroughItsInstance) {
    const LoadStringCase cases[] = {
        {1, 256, "VelSphere Parameters"},
        {1, 21, "VelSphere Parameters"},
        {1, 20, "VelSphere Parameter"},
        {1, 5, "VelS"},
        {1, 1, ""},
        {47, 11, "VelorinMap"},
        {52, 256, "Base"},
        {60, 256, ""},
        {8, 256, ""},
    };
    for (const LoadStringCase& c : cases) {
        char buffer[300];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        int count = LoadString(Module().Instance(), c.id, buffer, c.capacity);
        EXPECT_EQ(count, static_cast<int>(std::strlen(c.text))) << c;
        EXPECT_STREQ(buffer, c.text) << c;
        EXPECT_EQ(buffer[c.capacity], '#') << c << ": wrote past the capacity";
    }
}

TEST_F(LoadedVelorin, CarriesItsVersionRecord) {
    VersionInfo info;
    ASSERT_TRUE(GetModuleVersionInfo(Module().Instance(), info));
    EXPECT_EQ(info.fileVersion[0], 1) << info;
    EXPECT_EQ(info.fileVersion[1], 2) << info;
    ASSERT_NE(info.Text("FileDescription"), nullptr) << info;
    EXPECT_EQ(*info.Text("FileDescription"), "Velorin");
}

TEST(ModuleResources, EachResourceIsCarriedOnce) {
    // Every panel keeps its templates in files of its own; two that claimed one id would leave
    // the host showing whichever record came first in the section.
    std::string error;
    std::optional<ElfImage> elf = ElfImage::Read(VELORIN_MODULE_PATH, error);
    ASSERT_TRUE(elf) << error;
    const ElfSection* section = elf->FindSection(VELORIN_RESOURCE_SECTION);
    ASSERT_NE(section, nullptr);
    std::vector<unsigned char> file;
    ASSERT_EQ(ReadWholeFile(VELORIN_MODULE_PATH, file, &error), IO_OK) << error;
    ASSERT_LE(section->offset + section->size, file.size());
    ResourceScan scan = ScanResourceRecords(file.data() + section->offset, section->size);
    EXPECT_FALSE(scan.damagedAt);
    EXPECT_GT(scan.entries.size(), 60u);
    std::set<std::pair<WORD, DWORD>> seen;
    for (const ResourceEntry& entry : scan.entries)
        EXPECT_TRUE(seen.insert({entry.type, entry.id}).second)
            << "resource type " << entry.type << " id " << entry.id << " is carried twice";
}

TEST_F(LoadedVelorin, ItsResourcesAreGoneOnceUnloaded) {
    HINSTANCE instance = Module().Instance();
    ASSERT_TRUE(FindResourceData(instance, RT_STRING, 1));
    load.library.reset();
    EXPECT_FALSE(FindResourceData(instance, RT_STRING, 1))
        << "a stale record of an unloaded module";
}

TEST_F(LoadedVelorin, StringsStayRightAfterUnloadAndReload) {
    char buffer[64];
    ASSERT_GT(LoadString(Module().Instance(), 1, buffer, sizeof buffer), 0);
    load.library.reset();
    load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
    ASSERT_TRUE(load.library) << load.error;
    EXPECT_EQ(LoadString(Module().Instance(), 38, buffer, sizeof buffer), 17);
    EXPECT_STREQ(buffer, "VelBox Parameters");
    EXPECT_STREQ(Module().Classes()[4]->ClassName(), "VelorinMap");
}

// A descriptor of another module that already holds the sphere gizmo's id.
class ClashingDesc : public ClassDesc {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Intruder"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x02DF6C97, 0x125A3FC0); }
    const TCHAR* Category() override { return ""; }
};

TEST(ModuleLibrary, AClassWhoseIdIsTakenIsSkippedWithAWarning) {
    ClashingDesc intruder;
    ASSERT_EQ(GetClassDirectory().AddClass(&intruder, &intruder), CLASS_ADDED);
    {
        ModuleLoad load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
        ASSERT_TRUE(load.library) << load.error;
        ASSERT_EQ(load.warnings.size(), 1u);
        EXPECT_TRUE(Contains(load.warnings[0], VELORIN_MODULE_PATH)) << load.warnings[0];
        EXPECT_TRUE(Contains(load.warnings[0], "\"VelSphere\" (0x02df6c97, 0x125a3fc0)"))
            << load.warnings[0];
        EXPECT_EQ(load.library->Classes().size(), 5u);
        EXPECT_EQ(load.library->RegisteredClasses().size(), 4u);
        EXPECT_EQ(GetClassDirectory().FindClass(HELPER_CLASS_ID, intruder.ClassID()), &intruder);
    }
    EXPECT_EQ(GetClassDirectory().FindClass(HELPER_CLASS_ID, intruder.ClassID()), &intruder)
        << "unloading the module removed a class it did not register";
    GetClassDirectory().RemoveClasses(&intruder);
}

// A module the loader must refuse. The files a case makes are made when it runs, in a folder
// of its own that goes with it: made while the cases are listed, every process of the test run
// made them all again and left them behind.
struct RefusedCase {
    const char* name;
    /// The file to load, or, when `make` is set, its name in the case's folder.
    std::string path;
    std::vector<std::string> complaints;
    /// Writes the file at the path it is given.
    void (*make)(const std::string& path) = nullptr;
    /// When set, the one complaint is "cannot load PATH: " and this.
    std::string reason = {};
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) {
    return os << c.name << " (" << c.path << ")";
}

class RefusedModule : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedModule, GivesAClearErrorAndRegistersNothing) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    std::string path = c.path;
    std::vector<std::string> complaints = c.complaints;
    if (c.make) {
        ASSERT_TRUE(folder.Made());
        path = folder.Path(c.path);
        c.make(path);
    }
    if (!c.reason.empty()) complaints = {"cannot load " + path + ": " + c.reason};
    int before = GetClassDirectory().Count();
    ModuleLoad load = ModuleLibrary::Load(path);
    EXPECT_FALSE(load.library) << c.name;
    for (const std::string& complaint : complaints)
        EXPECT_TRUE(Contains(load.error, complaint)) << c.name << ": " << load.error;
    EXPECT_EQ(GetClassDirectory().Count(), before) << c.name;
}

void WriteText(const std::string& path) {
    std::ofstream(path) << "this is text\n";
}

// A copy of the module with `Damage` done to it.
template <void (*Damage)(ModuleBytes&)>
void WriteDamaged(const std::string& path) {
    ModuleBytes bytes = ReadModuleBytes(VELORIN_MODULE_PATH);
    Damage(bytes);
    WriteModuleBytes(path, bytes);
}

void CutInsideTheSegments(ModuleBytes& b) {
    module_damage::CutAt(b, 20000);
}
void CutTheTail(ModuleBytes& b) {
    module_damage::CutAt(b, EndOfLoadedSegments(b) + 64);
}
void RenumberTheMaterialName(ModuleBytes& b) {
    module_damage::RenumberString(b, IDS_MTL_CLASS_NAME, 999);
}
// Its class named, the sphere loaded without a name for its first parameter, and a scene's
// "Start Radius" was then blamed as an unknown key.
void RenumberTheStartRadius(ModuleBytes& b) {
    module_damage::RenumberString(b, IDS_SPHERE_START_RADIUS, 999);
}

template <void (*Damage)(ModuleBytes&)>
RefusedCase Damaged(const char* name, const char* reason) {
    return {name, std::string(name) + ".dlt", {}, WriteDamaged<Damage>, reason};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedModule,
    ::testing::Values(
        RefusedCase{
            "missing_file", "/nonexistent/Velorin.dlt", {"cannot open /nonexistent/Velorin.dlt: "}},
        RefusedCase{"not_a_library",
                    "velorin_not_a_library.dlt",
                    {"cannot load ", "velorin_not_a_library", ": not an ELF file"},
                    WriteText},
        Damaged<CutInsideTheSegments>("cut_inside_its_segments", "the file is cut short"),
        Damaged<CutTheTail>("tail_cut", "the file is cut short"),
        Damaged<module_damage::ZeroResources>("resources_zeroed", "it has no version record"),
        Damaged<module_damage::RenameResourceSection>("resource_section_renamed",
                                                      "it has no resource section (velorin_rsrc)"),
        Damaged<RenumberTheMaterialName>(
            "class_name_missing",
            "class 1 (0x3af43803, 0x413c7b11) has no name (its string resources are missing)"),
        Damaged<RenumberTheStartRadius>("parameter_name_missing",
                                        "class \"VelSphere\" (0x02df6c97, 0x125a3fc0): parameter 0 "
                                        "has no name (its string resources are missing)"),
        RefusedCase{"wrong_api",
                    VELORIN_WRONG_API_MODULE_PATH,
                    {std::string("cannot load ") + VELORIN_WRONG_API_MODULE_PATH + ": ",
                     "host release 4000, API 9, SDK revision 0 (0x0FA00900)",
                     "this host is host release 4000, API 8, SDK revision 0 (0x0FA00800)"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
