#include "host/library/module_image_check.h"

#include "tests/support/module_image_damage.h"

#include <gtest/gtest.h>

namespace {

std::string Check(const ModuleBytes& bytes) {
    return CheckModuleImage(bytes.data(), bytes.size());
}

TEST(ModuleImageCheck, TheBuiltModulePasses) {
    EXPECT_EQ(Check(ReadModuleBytes(VELORIN_MODULE_PATH)), "");
}

// The system loader maps a cut file without complaint and the module faults on the first page
// that is missing, so every cut inside the loaded segments must be caught before it opens.
TEST(ModuleImageCheck, EveryCutInsideTheLoadedSegmentsIsCutShort) {
    const ModuleBytes whole = ReadModuleBytes(VELORIN_MODULE_PATH);
    const std::size_t end = EndOfLoadedSegments(whole);
    ASSERT_GT(end, sizeof(Elf64_Ehdr));
    const std::size_t steps = 81;
    for (std::size_t i = 0; i < steps; ++i) {
        std::size_t cut = sizeof(Elf64_Ehdr) + (end - sizeof(Elf64_Ehdr)) * i / steps;
        ModuleBytes bytes = whole;
        module_damage::CutAt(bytes, cut);
        EXPECT_EQ(Check(bytes), "the file is cut short") << "cut to " << cut << " of " << end;
    }
}

struct DamageCase {
    const char* name;
    std::function<void(ModuleBytes&)> damage;
    std::string reason;
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c) {
    return os << c.name;
}

class DamagedModuleImage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedModuleImage, IsRefusedWithTheReason) {
    ModuleBytes bytes = ReadModuleBytes(VELORIN_MODULE_PATH);
    GetParam().damage(bytes);
    EXPECT_EQ(Check(bytes), GetParam().reason);
}

template <class T>
void Put(ModuleBytes& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The offset of field `field` of the resource section's header in the section table.
std::size_t ResourceSectionField(const ModuleBytes& bytes, std::size_t field) {
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const ElfImage image = ImageOf(bytes);
    const auto& sections = image.Sections();
    auto at = std::find_if(sections.begin(), sections.end(),
                           [](const ElfSection& s) { return s.name == VELORIN_RESOURCE_SECTION; });
    return header.e_shoff + static_cast<std::size_t>(at - sections.begin()) * header.e_shentsize +
           field;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedModuleImage,
    ::testing::Values(
        DamageCase{"not_elf", [](auto& b) { b[0] = 'X'; }, "not an ELF file"},
        DamageCase{"tail_cut_after_the_segments",
                   [](auto& b) { module_damage::CutAt(b, EndOfLoadedSegments(b)); },
                   "the file is cut short"},
        DamageCase{"program_headers_past_the_end",
                   [](auto& b) { Put<Elf64_Off>(b, offsetof(Elf64_Ehdr, e_phoff), b.size() - 8); },
                   "the file is cut short"},
        DamageCase{"small_program_header_entries",
                   [](auto& b) { Put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_phentsize), 8); },
                   "bad program header table"},
        DamageCase{"resources_zeroed", module_damage::ZeroResources, "it has no version record"},
        DamageCase{"resource_section_renamed", module_damage::RenameResourceSection,
                   "it has no resource section (velorin_rsrc)"},
        DamageCase{"first_record_broken", module_damage::BreakFirstRecord,
                   "its resources are damaged (at byte 0 of section velorin_rsrc)"},
        DamageCase{"version_record_unterminated", module_damage::UnterminateVersion,
                   "its version record is damaged"},
        DamageCase{"resource_section_not_allocated",
                   [](auto& b) {
                       Put<Elf64_Xword>(b, ResourceSectionField(b, offsetof(Elf64_Shdr, sh_flags)),
                                        0);
                   },
                   "its resource section (velorin_rsrc) is not loaded with it"},
        DamageCase{"resource_section_moved_off_its_segment",
                   [](auto& b) {
                       std::size_t field = ResourceSectionField(b, offsetof(Elf64_Shdr, sh_offset));
                       Elf64_Off offset;
                       std::memcpy(&offset, b.data() + field, sizeof offset);
                       Put<Elf64_Off>(b, field, offset + 8);
                   },
                   "its resource section (velorin_rsrc) is not loaded with it"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
