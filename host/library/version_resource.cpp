#include "host/library/version_resource.h"

#include <algorithm>

const std::string* VersionInfo::Text(std::string_view key) const {
    for (const auto& [k, v] : texts)
        if (k == key) return &v;
    return nullptr;
}

std::ostream& operator<<(std::ostream& os, const VersionInfo& info) {
    auto dotted = [&](const WORD(&v)[4]) {
        os << v[0] << '.' << v[1] << '.' << v[2] << '.' << v[3];
    };
    os << "file ";
    dotted(info.fileVersion);
    os << ", product ";
    dotted(info.productVersion);
    os << ", language 0x" << std::hex << info.language << std::dec << ", code page "
       << info.codePage;
    for (const auto& [key, value] : info.texts) os << ", " << key << " \"" << value << '"';
    return os;
}

bool ParseVersionPayload(const BYTE* data, std::size_t size, VersionInfo& info) {
    if (!data || size < VERSION_NUMBERS_SIZE) return false;
    VersionInfo read;
    std::size_t at = 0;
    auto word = [&] {
        WORD w = static_cast<WORD>(data[at] | data[at + 1] << 8);
        at += 2;
        return w;
    };
    for (WORD& w : read.fileVersion) w = word();
    for (WORD& w : read.productVersion) w = word();
    read.language = word();
    read.codePage = word();
    auto text = [&](std::string& out) {
        const BYTE* end = std::find(data + at, data + size, BYTE{0});
        if (end == data + size) return false;
        out.assign(data + at, end);
        at = static_cast<std::size_t>(end - data) + 1;
        return true;
    };
    while (at < size) {
        std::pair<std::string, std::string> entry;
        if (!text(entry.first) || !text(entry.second)) return false;
        read.texts.push_back(std::move(entry));
    }
    info = std::move(read);
    return true;
}

bool GetModuleVersionInfo(HINSTANCE instance, VersionInfo& info) {
    ResourceData record = FindResourceData(instance, RT_VERSION, VERSION_RESOURCE_ID);
    return record && ParseVersionPayload(record.data, record.size, info);
}
