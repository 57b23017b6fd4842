#include "host/library/elf_image.h"

#include <elf.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ElfImage, TheModuleExportsExactlyItsEntryAndFourQueries) {
    std::string error;
    std::optional<ElfImage> image = ElfImage::Read(VELORIN_MODULE_PATH, error);
    ASSERT_TRUE(image) << error;
    std::vector<std::string> names = image->DefinedDynamicSymbols();
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"DllMain", "LibClassDesc", "LibDescription",
                                      "LibNumberClasses", "LibVersion"};
    EXPECT_EQ(names, expected);
}

TEST(ElfImage, FindsTheModuleResourceSection) {
    std::string error;
    std::optional<ElfImage> image = ElfImage::Read(VELORIN_MODULE_PATH, error);
    ASSERT_TRUE(image) << error;
    const ElfSection* section = image->FindSection("velorin_rsrc");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->type, static_cast<std::uint32_t>(SHT_PROGBITS)) << *section;
    EXPECT_TRUE(section->flags & SHF_ALLOC) << *section;
    EXPECT_GT(section->size, 0u) << *section;
    EXPECT_EQ(image->FindSection("no such section"), nullptr);
}

// Damage done to a copy of the module, and the complaint it must give.
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
    const char* complaint;
};

std::ostream& operator<<(std::ostream& os, const Damage& d) {
    return os << d.name;
}

template <class T>
void Put(std::vector<char>& file, std::size_t offset, T value) {
    std::memcpy(file.data() + offset, &value, sizeof value);
}

Elf64_Ehdr HeaderOf(const std::vector<char>& file) {
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    return header;
}

// Offset of field `field` in the section header of the section named `name`.
std::size_t SectionField(const std::vector<char>& file, const char* name, std::size_t field) {
    std::string error;
    std::optional<ElfImage> image = ElfImage::Read(VELORIN_MODULE_PATH, error);
    const auto& sections = image->Sections();
    auto at = std::find_if(sections.begin(), sections.end(),
                           [&](const ElfSection& s) { return s.name == name; });
    Elf64_Ehdr header = HeaderOf(file);
    return header.e_shoff + static_cast<std::size_t>(at - sections.begin()) * header.e_shentsize +
           field;
}

class DamagedModule : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("velorin_elf_" + std::to_string(getpid()) + "_" + GetParam().name))
                   .string();
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::string path;
};

TEST_P(DamagedModule, IsRefusedWithAMessageNamingTheFile) {
    std::vector<char> file = ReadFile(VELORIN_MODULE_PATH);
    ASSERT_GT(file.size(), sizeof(Elf64_Ehdr));
    GetParam().apply(file);
    std::ofstream(path, std::ios::binary).write(file.data(), static_cast<long>(file.size()));

    std::string error;
    EXPECT_FALSE(ElfImage::Read(path, error)) << GetParam().name;
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().complaint), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedModule,
    ::testing::Values(
        Damage{"empty", [](auto& f) { f.clear(); }, "not an ELF file"},
        Damage{"cut_inside_header", [](auto& f) { f.resize(40); }, "not an ELF file"},
        Damage{"bad_magic", [](auto& f) { f[1] = 'X'; }, "not an ELF file"},
        Damage{"thirty_two_bit", [](auto& f) { f[EI_CLASS] = ELFCLASS32; }, "64-bit"},
        Damage{"small_section_entries",
               [](auto& f) { Put<Elf64_Half>(f, offsetof(Elf64_Ehdr, e_shentsize), 10); },
               "bad section header size"},
        Damage{"section_table_past_end",
               [](auto& f) { Put<Elf64_Off>(f, offsetof(Elf64_Ehdr, e_shoff), f.size() - 8); },
               "the file is cut short"},
        Damage{"too_many_sections",
               [](auto& f) { Put<Elf64_Half>(f, offsetof(Elf64_Ehdr, e_shnum), 0xFF00); },
               "the file is cut short"},
        Damage{"cut_inside_section_table", [](auto& f) { f.resize(HeaderOf(f).e_shoff + 100); },
               "the file is cut short"},
        Damage{"cut_inside_a_loaded_segment", [](auto& f) { f.resize(20000); },
               "the file is cut short"},
        Damage{"program_headers_past_end",
               [](auto& f) { Put<Elf64_Off>(f, offsetof(Elf64_Ehdr, e_phoff), f.size() - 8); },
               "the file is cut short"},
        Damage{"segment_past_end",
               [](auto& f) {
                   // The first loaded segment's file size, grown one byte past the end.
                   Elf64_Ehdr header = HeaderOf(f);
                   for (int i = 0; i < header.e_phnum; ++i) {
                       std::size_t at = header.e_phoff + i * header.e_phentsize;
                       Elf64_Phdr segment;
                       std::memcpy(&segment, f.data() + at, sizeof segment);
                       if (segment.p_type != PT_LOAD) continue;
                       Put<Elf64_Xword>(f, at + offsetof(Elf64_Phdr, p_filesz),
                                        f.size() - segment.p_offset + 1);
                       break;
                   }
               },
               "the file is cut short"},
        Damage{"small_program_header_entries",
               [](auto& f) { Put<Elf64_Half>(f, offsetof(Elf64_Ehdr, e_phentsize), 10); },
               "bad program header table"},
        Damage{"name_table_index_out_of_range",
               [](auto& f) {
                   Put<Elf64_Half>(f, offsetof(Elf64_Ehdr, e_shstrndx), HeaderOf(f).e_shnum);
               },
               "bad section name table"},
        Damage{"name_table_past_end",
               [](auto& f) {
                   Put<Elf64_Off>(f, SectionField(f, ".shstrtab", offsetof(Elf64_Shdr, sh_offset)),
                                  f.size());
               },
               "bad section name table"},
        Damage{"section_name_outside_table",
               [](auto& f) {
                   Put<Elf64_Word>(f, SectionField(f, ".dynsym", offsetof(Elf64_Shdr, sh_name)),
                                   0x7FFFFFFF);
               },
               "bad section name"},
        Damage{"symbol_names_link_out_of_range",
               [](auto& f) {
                   Put<Elf64_Word>(f, SectionField(f, ".dynsym", offsetof(Elf64_Shdr, sh_link)),
                                   0xFFFF);
               },
               "bad dynamic symbol table"},
        Damage{"symbol_table_huge",
               [](auto& f) {
                   Put<Elf64_Xword>(f, SectionField(f, ".dynsym", offsetof(Elf64_Shdr, sh_size)),
                                    ~Elf64_Xword{0});
               },
               "bad dynamic symbol table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElfImage, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ElfImage::Read("/nonexistent/Velorin.dlt", error));
    EXPECT_EQ(error, "/nonexistent/Velorin.dlt: No such file or directory");
}

TEST(ElfImage, ADeviceIsNotReadAsAFile) {
    std::string error;
    EXPECT_FALSE(ElfImage::Read("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: not a regular file");
}

TEST(ElfImage, TheModuleResourceSectionIsMappedFromTheFile) {
    std::string error;
    std::optional<ElfImage> image = ElfImage::Read(VELORIN_MODULE_PATH, error);
    ASSERT_TRUE(image) << error;
    ASSERT_FALSE(image->LoadedSegments().empty());
    const ElfSection* resources = image->FindSection("velorin_rsrc");
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(IsMappedFromFile(*resources, image->LoadedSegments())) << *resources;
    // Not allocated, the symbol table is in the file but not in memory.
    const ElfSection* symbols = image->FindSection(".symtab");
    ASSERT_NE(symbols, nullptr);
    EXPECT_FALSE(IsMappedFromFile(*symbols, image->LoadedSegments())) << *symbols;
}

} // namespace
