// The module's version record, as file properties show it: version 1.2, US English, Unicode.
#include "host/library/version_resource.h"

namespace {

constexpr VersionNumbers VERSION_NUMBERS{
    {1, 2, 0, 0}, {1, 2, 0, 0}, LANG_ENGLISH_US, CODE_PAGE_UNICODE};

constexpr VersionText VERSION_TEXTS[] = {
    {"FileDescription", "Velorin"}, {"FileVersion", "1, 2, 0, 0"},
    {"InternalName", "Velorin"},    {"OriginalFilename", "Velorin.dlt"},
    {"ProductName", "Velorin"},     {"ProductVersion", "1, 2, 0, 0"},
};

VELORIN_VERSION(VERSION_NUMBERS, VERSION_TEXTS);

} // namespace
