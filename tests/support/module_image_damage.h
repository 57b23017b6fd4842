// Damage done to a copy of a built module's file, as a hostile or careless user might: cut
// short, resources zeroed, renamed or broken. Shared by the image check's tests (in memory)
// and the loader's and the program's (as files).
#pragma once

#include "host/library/elf_image.h"
#include "host/library/module_resources.h"
#include "host/library/version_resource.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using ModuleBytes = std::vector<char>;

inline ModuleBytes ReadModuleBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteModuleBytes(const std::string& path, const ModuleBytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The parsed headers of `bytes`, which must be a sound image.
inline ElfImage ImageOf(const ModuleBytes& bytes) {
    std::string error;
    return *ElfImage::Parse(bytes.data(), bytes.size(), error);
}

/// Where the file's loaded segments end: every cut before it leaves a segment short.
inline std::size_t EndOfLoadedSegments(const ModuleBytes& bytes) {
    std::uint64_t end = 0;
    const ElfImage image = ImageOf(bytes);
    for (const ElfSegment& segment : image.LoadedSegments())
        end = std::max(end, segment.offset + segment.fileSize);
    return static_cast<std::size_t>(end);
}

inline ElfSection SectionOf(const ModuleBytes& bytes, const char* name) {
    return *ImageOf(bytes).FindSection(name);
}

inline ElfSection ResourceSectionOf(const ModuleBytes& bytes) {
    return SectionOf(bytes, VELORIN_RESOURCE_SECTION);
}

/// The file offset of the header of resource (`type`, `id`).
inline std::size_t ResourceRecordOffset(const ModuleBytes& bytes, WORD type, DWORD id) {
    const ElfSection section = ResourceSectionOf(bytes);
    const BYTE* begin = reinterpret_cast<const BYTE*>(bytes.data()) + section.offset;
    for (const ResourceEntry& entry : ParseResourceRecords(begin, section.size))
        if (entry.type == type && entry.id == id)
            return static_cast<std::size_t>(entry.payload.data - begin) + section.offset -
                   sizeof(ResourceHeader);
    return 0;
}

namespace module_damage {

inline void CutAt(ModuleBytes& bytes, std::size_t size) {
    bytes.resize(std::min(size, bytes.size()));
}

/// The resource section's bytes all zero: no records at all.
inline void ZeroResources(ModuleBytes& bytes) {
    const ElfSection section = ResourceSectionOf(bytes);
    std::fill_n(bytes.begin() + static_cast<long>(section.offset), section.size, '\0');
}

/// The section's name changed in the section name table, so the host finds no section.
inline void RenameResourceSection(ModuleBytes& bytes) {
    const ElfSection names = SectionOf(bytes, ".shstrtab");
    auto begin = bytes.begin() + static_cast<long>(names.offset);
    auto end = begin + static_cast<long>(names.size);
    auto at = std::search(begin, end, std::begin(VELORIN_RESOURCE_SECTION),
                          std::end(VELORIN_RESOURCE_SECTION));
    if (at != end) *at = 'V';
}

/// The first record's magic word broken, so nothing in the section is a record.
inline void BreakFirstRecord(ModuleBytes& bytes) {
    bytes[ResourceSectionOf(bytes).offset] ^= 0x5A;
}

/// The version record's last text runs past its payload.
inline void UnterminateVersion(ModuleBytes& bytes) {
    std::size_t header = ResourceRecordOffset(bytes, RT_VERSION, VERSION_RESOURCE_ID);
    ResourceHeader h;
    std::memcpy(&h, bytes.data() + header, sizeof h);
    bytes[header + sizeof h + h.size - 1] = 'x';
}

/// String `id` given another number, so the module's lookups of it find nothing.
inline void RenumberString(ModuleBytes& bytes, DWORD id, DWORD newId) {
    std::size_t header = ResourceRecordOffset(bytes, RT_STRING, id);
    std::memcpy(bytes.data() + header + offsetof(ResourceHeader, id), &newId, sizeof newId);
}

} // namespace module_damage
