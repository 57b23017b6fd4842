#include "host/library/module_image_check.h"

#include "host/library/elf_image.h"
#include "host/library/module_resources.h"
#include "host/library/version_resource.h"

#include <algorithm>

std::string CheckModuleImage(const void* bytes, std::size_t size) {
    std::string reason;
    std::optional<ElfImage> image = ElfImage::Parse(bytes, size, reason);
    if (!image) return reason;

    const ElfSection* section = image->FindSection(VELORIN_RESOURCE_SECTION);
    if (!section) return "it has no resource section (" VELORIN_RESOURCE_SECTION ")";
    if (!IsMappedFromFile(*section, image->LoadedSegments()))
        return "its resource section (" VELORIN_RESOURCE_SECTION ") is not loaded with it";
    // A segment holding it lies inside the file, so the section's bytes do too.
    const BYTE* records = static_cast<const BYTE*>(bytes) + section->offset;
    ResourceScan scan = ScanResourceRecords(records, static_cast<std::size_t>(section->size));
    if (scan.damagedAt)
        return "its resources are damaged (at byte " + std::to_string(*scan.damagedAt) +
               " of section " VELORIN_RESOURCE_SECTION ")";

    auto version = std::find_if(scan.entries.begin(), scan.entries.end(), [](const auto& entry) {
        return entry.type == RT_VERSION && entry.id == VERSION_RESOURCE_ID;
    });
    if (version == scan.entries.end()) return "it has no version record";
    VersionInfo info;
    if (!ParseVersionPayload(version->payload.data, version->payload.size, info))
        return "its version record is damaged";
    return {};
}
