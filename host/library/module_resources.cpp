#include "host/library/module_resources.h"

#include "host/library/elf_image.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// A loaded image as the dynamic linker describes it.
struct LoadedImage {
    std::string path;
    std::uintptr_t bias = 0;
    std::vector<ElfSegment> segments; // PT_LOAD entries, as mapped
};

struct LoadEvents {
    unsigned long long adds = 0, subs = 0;
    bool operator==(const LoadEvents&) const = default;
};

// Where the image is mapped: what the dynamic linker reports as the image's base address.
std::uintptr_t MappedBase(const dl_phdr_info& info) {
    auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::uintptr_t lowest = UINTPTR_MAX;
    for (int i = 0; i < info.dlpi_phnum; ++i)
        if (info.dlpi_phdr[i].p_type == PT_LOAD && info.dlpi_phdr[i].p_vaddr < lowest)
            lowest = info.dlpi_phdr[i].p_vaddr;
    if (lowest == UINTPTR_MAX) return 0;
    return info.dlpi_addr + (lowest & ~(page - 1));
}

bool FindLoadedImage(HINSTANCE instance, LoadedImage& image) {
    struct Search {
        std::uintptr_t base;
        LoadedImage* image;
        bool found;
    } search{reinterpret_cast<std::uintptr_t>(instance), &image, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (MappedBase(*info) != s->base) return 0;
            // The main program is listed without a name.
            const char* name = info->dlpi_name;
            s->image->path = name && *name ? name : "/proc/self/exe";
            s->image->bias = info->dlpi_addr;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (const ElfW(Phdr)& p = info->dlpi_phdr[i]; p.p_type == PT_LOAD)
                    s->image->segments.push_back({p.p_flags, p.p_offset, p.p_vaddr, p.p_filesz});
            s->found = true;
            return 1;
        },
        &search);
    return search.found;
}

LoadEvents CurrentLoadEvents() {
    LoadEvents events;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t size, void* data) {
            if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof info->dlpi_subs)
                *static_cast<LoadEvents*>(data) = {info->dlpi_adds, info->dlpi_subs};
            return 1;
        },
        &events);
    return events;
}

// The image's resource records, read in place. The section table comes from the file, which
// may not match what is mapped, so the section is used only if it lies in a readable,
// file-backed part of the mapped image.
std::vector<ResourceEntry> ReadImageResources(HINSTANCE instance) {
    LoadedImage image;
    if (!FindLoadedImage(instance, image)) return {};
    std::string error;
    std::optional<ElfImage> elf = ElfImage::Read(image.path, error);
    if (!elf) return {};
    const ElfSection* section = elf->FindSection(VELORIN_RESOURCE_SECTION);
    if (!section || !IsMappedFromFile(*section, image.segments)) return {};
    return ParseResourceRecords(reinterpret_cast<const BYTE*>(image.bias + section->address),
                                static_cast<std::size_t>(section->size));
}

// Parsed records per instance handle. A library unloaded and another loaded at the same
// address would leave stale entries, so any load or unload empties the cache.
class ResourceCache {
public:
    ResourceData Find(HINSTANCE instance, WORD type, DWORD id) {
        std::lock_guard lock(mutex);
        LoadEvents now = CurrentLoadEvents();
        if (!(now == events)) {
            images.clear();
            events = now;
        }
        auto it = images.find(instance);
        if (it == images.end()) it = images.emplace(instance, ReadImageResources(instance)).first;
        for (const ResourceEntry& entry : it->second)
            if (entry.type == type && entry.id == id) return entry.payload;
        return {};
    }

private:
    std::mutex mutex;
    LoadEvents events;
    std::map<HINSTANCE, std::vector<ResourceEntry>> images;
};

ResourceCache& TheResourceCache() {
    static ResourceCache cache;
    return cache;
}

} // namespace

std::ostream& operator<<(std::ostream& os, const ResourceData& resource) {
    if (!resource) return os << "no resource";
    return os << resource.size << " bytes at " << static_cast<const void*>(resource.data);
}

ResourceScan ScanResourceRecords(const BYTE* section, std::size_t size) {
    ResourceScan scan;
    if (!section) return scan;
    std::size_t at = 0;
    auto zeros = [&](std::size_t count) {
        return std::all_of(section + at, section + at + count, [](BYTE b) { return b == 0; });
    };
    while (at < size) {
        if (size - at < RESOURCE_ALIGN || zeros(RESOURCE_ALIGN)) {
            if (!zeros(std::min(size - at, RESOURCE_ALIGN))) break;
            at += std::min(size - at, RESOURCE_ALIGN);
            continue;
        }
        ResourceHeader header;
        if (size - at < sizeof header) break;
        std::memcpy(&header, section + at, sizeof header);
        std::size_t room = size - at - sizeof header;
        if (header.magic != RESOURCE_MAGIC || header.reserved != 0 ||
            ResourcePaddedSize(header.size) > room)
            break;
        scan.entries.push_back(
            {header.type, header.id, {section + at + sizeof header, header.size}});
        at += sizeof header + ResourcePaddedSize(header.size);
    }
    if (at < size) scan.damagedAt = at;
    return scan;
}

std::vector<ResourceEntry> ParseResourceRecords(const BYTE* section, std::size_t size) {
    return ScanResourceRecords(section, size).entries;
}

ResourceData FindResourceData(HINSTANCE instance, WORD type, DWORD id) {
    if (!instance) return {};
    return TheResourceCache().Find(instance, type, id);
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    buffer[0] = '\0';
    ResourceData text = FindResourceData(instance, RT_STRING, id);
    if (!text) return 0;
    const void* end = std::memchr(text.data, '\0', text.size);
    std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const BYTE*>(end) - text.data) : text.size;
    std::size_t count = std::min(length, static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text.data, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}
