// Resources a module carries as data in its own image (strings, version record, dialogs,
// bitmaps), the format of their records, and the host's lookup through the instance handle.
#pragma once

#include "host/library/plugin_api.h"

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

/// Resource types, numbered as the Windows resource compiler numbers them.
inline constexpr WORD RT_BITMAP = 2;
inline constexpr WORD RT_DIALOG = 5;
inline constexpr WORD RT_STRING = 6;
inline constexpr WORD RT_VERSION = 16;

/// The image section that holds the records. The name is a plain identifier on purpose: address
/// sanitizers leave globals in such sections unpadded, so the records stay back to back.
#define VELORIN_RESOURCE_SECTION "velorin_rsrc"

inline constexpr DWORD RESOURCE_MAGIC = 0x43535256; // "VRSC" in memory order
inline constexpr std::size_t RESOURCE_ALIGN = 8;

/// Every record starts with this header; `size` payload bytes follow, then zero padding up to
/// the next multiple of RESOURCE_ALIGN.
struct ResourceHeader {
    DWORD magic;
    WORD type;
    WORD reserved; // zero
    DWORD id;
    DWORD size;
};
static_assert(sizeof(ResourceHeader) == 16 && sizeof(ResourceHeader) % RESOURCE_ALIGN == 0);

constexpr std::size_t ResourcePaddedSize(std::size_t size) {
    return (size + RESOURCE_ALIGN - 1) / RESOURCE_ALIGN * RESOURCE_ALIGN;
}

/// One record as the module places it in its image: plain bytes, no pointers.
template <std::size_t N>
struct ResourceRecord {
    static_assert(N > 0, "a resource has a payload");
    ResourceHeader header;
    BYTE payload[ResourcePaddedSize(N)];
};

template <std::size_t N>
constexpr ResourceRecord<N> MakeResource(WORD type, DWORD id, const std::array<BYTE, N>& bytes) {
    ResourceRecord<N> record{{RESOURCE_MAGIC, type, 0, id, static_cast<DWORD>(N)}, {}};
    for (std::size_t i = 0; i < N; ++i) record.payload[i] = bytes[i];
    return record;
}

/// A string resource from a literal; the terminator is not stored.
template <std::size_t N>
constexpr ResourceRecord<N - 1> MakeStringResource(DWORD id, const char (&text)[N]) {
    static_assert(N > 1, "a string resource has text");
    std::array<BYTE, N - 1> bytes{};
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = static_cast<BYTE>(text[i]);
    return MakeResource(RT_STRING, id, bytes);
}

/// Places a record in the module's resource section under the variable name `name`.
#define VELORIN_RESOURCE_RECORD(name, record)                                                      \
    [[gnu::section(VELORIN_RESOURCE_SECTION), gnu::used,                                           \
      gnu::aligned(RESOURCE_ALIGN)]] constexpr auto name = record

/// One string of the string table, e.g. `VELORIN_STRING(1, "VelSphere Parameters");`. The id
/// must be a literal number; the same id twice in one file does not compile.
#define VELORIN_STRING(id, text)                                                                   \
    VELORIN_RESOURCE_RECORD(velorinString##id, MakeStringResource(id, text))

/// A resource's payload inside a loaded module; null `data` when the module has no such
/// resource. Valid while the module stays loaded.
struct ResourceData {
    const BYTE* data = nullptr;
    DWORD size = 0;
    explicit operator bool() const { return data != nullptr; }
};

std::ostream& operator<<(std::ostream& os, const ResourceData& resource);

/// One record found in a resource section.
struct ResourceEntry {
    WORD type;
    DWORD id;
    ResourceData payload;
};

/// The records of a resource section, and whether the whole section was records.
struct ResourceScan {
    std::vector<ResourceEntry> entries;
    /// The offset of the first bytes that are neither a record nor padding, if any.
    std::optional<std::size_t> damagedAt;
};

/// Reads the records of a resource section in memory. Zero words between records are
/// alignment padding; a malformed record (bad magic, a size past the end) ends the scan, and
/// the records before it are kept.
ResourceScan ScanResourceRecords(const BYTE* section, std::size_t size);
/// The records ScanResourceRecords finds.
std::vector<ResourceEntry> ParseResourceRecords(const BYTE* section, std::size_t size);

/// The payload of resource (`type`, `id`) in the module `instance`.
ResourceData FindResourceData(HINSTANCE instance, WORD type, DWORD id);

/// Copies string resource `id` of `instance` into `buffer`: at most capacity - 1 characters and
/// a terminator. Returns the number of characters copied, 0 when there is no such string.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int capacity);
