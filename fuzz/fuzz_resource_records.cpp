// Fuzz target: reads arbitrary bytes as a module's resource section. Every record found must
// lie inside the section, after the one before it, and a version record, dialog template or
// bitmap among them must parse without reading past its payload, accounting for every byte.
#include "fuzz/harness/fuzz_harness.h"

#include "host/library/module_resources.h"
#include "host/library/version_resource.h"
#include "host/ui/dialog_resource.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // A copy of exactly the input's size, so that AddressSanitizer sees any read past it.
    std::vector<BYTE> section(bytes, bytes + size);
    const BYTE* begin = section.data();
    std::vector<ResourceEntry> entries = ParseResourceRecords(begin, section.size());

    const BYTE* previousEnd = begin;
    for (const ResourceEntry& entry : entries) {
        const BYTE* payload = entry.payload.data;
        Check(payload != nullptr);
        Check(payload >= previousEnd + sizeof(ResourceHeader));
        Check(entry.payload.size <= static_cast<std::size_t>(begin + size - payload));
        ResourceHeader header;
        std::memcpy(&header, payload - sizeof header, sizeof header);
        Check(header.magic == RESOURCE_MAGIC && header.type == entry.type &&
              header.id == entry.id && header.size == entry.payload.size);
        previousEnd = payload + entry.payload.size;

        if (entry.type == RT_VERSION) {
            VersionInfo info;
            if (ParseVersionPayload(payload, entry.payload.size, info)) {
                std::size_t textBytes = 0;
                for (const auto& [key, value] : info.texts)
                    textBytes += key.size() + value.size() + 2;
                Check(VERSION_NUMBERS_SIZE + textBytes == entry.payload.size);
            }
        }
        if (entry.type == RT_DIALOG) {
            DialogTemplate dialog;
            if (ParseDialogTemplate(payload, entry.payload.size, dialog)) {
                std::size_t bytes =
                    dialog_format::HEADER_NUMBERS + dialog.font.size() + dialog.caption.size() + 2;
                for (const DialogItemTemplate& item : dialog.items)
                    bytes +=
                        dialog_format::ITEM_NUMBERS + item.className.size() + item.text.size() + 2;
                Check(bytes == entry.payload.size);
            }
        }
        if (entry.type == RT_BITMAP) {
            Bitmap bitmap;
            if (ParseBitmapResource(payload, entry.payload.size, bitmap))
                Check(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) *
                                                  static_cast<std::size_t>(bitmap.height) &&
                      BitmapPayloadSize(bitmap.width, bitmap.height) == entry.payload.size);
        }
    }
    return 0;
}
