// Fuzz target: reads arbitrary bytes as a module's file, through the checks the loader makes
// before the system loader may open one (headers and loaded segments inside the file, resource
// records whole, a version record among them). An image the checks pass must be one the
// system loader can map without touching a byte past the end, whose resources the host finds
// as they were checked. Read from a file, the image gives what it gives in memory.
#include "fuzz/harness/fuzz_harness.h"

#include "host/library/elf_image.h"
#include "host/library/module_image_check.h"
#include "host/library/module_resources.h"
#include "host/library/version_resource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool Inside(std::uint64_t offset, std::uint64_t length, std::size_t size) {
    return offset <= size && length <= size - offset;
}

// The image as the loader reads it, from a file: it must read as it parses in memory.
void CheckTheFileReadsTheSame(const std::vector<char>& file, const std::optional<ElfImage>& image,
                              const std::string& parseError) {
    int fd = memfd_create("module", 0);
    Check(fd >= 0);
    Check(write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size()));
    std::string path = "/proc/self/fd/" + std::to_string(fd), error;
    std::optional<ElfImage> read = ElfImage::Read(path, error);
    close(fd);
    Check(read.has_value() == image.has_value());
    if (!read)
        Check(error == path + ": " + parseError);
    else
        Check(read->Sections().size() == image->Sections().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // A copy of exactly the input's size, so that AddressSanitizer sees any read past it.
    std::vector<char> file(bytes, bytes + size);
    std::string reason = CheckModuleImage(file.data(), file.size());
    std::string error;
    std::optional<ElfImage> image = ElfImage::Parse(file.data(), file.size(), error);
    CheckTheFileReadsTheSame(file, image, error);
    if (!image) {
        Check(reason == error);
        return 0;
    }
    for (const ElfSegment& segment : image->LoadedSegments())
        Check(Inside(segment.offset, segment.fileSize, size));
    for (const ElfSection& section : image->Sections())
        if (IsMappedFromFile(section, image->LoadedSegments()))
            Check(Inside(section.offset, section.size, size));
    if (!reason.empty()) return 0;

    // Passed: the resources are whole, and hold a version record that parses.
    const ElfSection* section = image->FindSection(VELORIN_RESOURCE_SECTION);
    Check(section && IsMappedFromFile(*section, image->LoadedSegments()));
    const BYTE* records = reinterpret_cast<const BYTE*>(file.data()) + section->offset;
    ResourceScan scan = ScanResourceRecords(records, static_cast<std::size_t>(section->size));
    Check(!scan.damagedAt);
    auto version = std::find_if(scan.entries.begin(), scan.entries.end(), [](const auto& e) {
        return e.type == RT_VERSION && e.id == VERSION_RESOURCE_ID;
    });
    Check(version != scan.entries.end());
    VersionInfo info;
    Check(ParseVersionPayload(version->payload.data, version->payload.size, info));
    return 0;
}
