// A module's version record: the fixed version numbers, language and code page, and named
// texts such as "FileDescription"; built as constant data by the module, read by the host.
#pragma once

#include "host/library/module_resources.h"

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The id under which a module keeps its version record.
inline constexpr DWORD VERSION_RESOURCE_ID = 1;
inline constexpr WORD LANG_ENGLISH_US = 0x0409;
inline constexpr WORD CODE_PAGE_UNICODE = 1200;

struct VersionNumbers {
    WORD fileVersion[4];
    WORD productVersion[4];
    WORD language;
    WORD codePage;
};

struct VersionText {
    std::string_view key;
    std::string_view value;
};

/// Payload layout: the ten numbers as little-endian 16-bit words, then for each text its key
/// and its value, each followed by a zero byte.
inline constexpr std::size_t VERSION_NUMBERS_SIZE = 10 * sizeof(WORD);

template <std::size_t K>
constexpr std::size_t VersionPayloadSize(const VersionText (&texts)[K]) {
    std::size_t size = VERSION_NUMBERS_SIZE;
    for (const VersionText& text : texts) size += text.key.size() + text.value.size() + 2;
    return size;
}

template <std::size_t N, std::size_t K>
constexpr std::array<BYTE, N> MakeVersionPayload(const VersionNumbers& numbers,
                                                 const VersionText (&texts)[K]) {
    std::array<BYTE, N> bytes{};
    std::size_t at = 0;
    auto word = [&](WORD w) {
        bytes[at++] = static_cast<BYTE>(w & 0xFF);
        bytes[at++] = static_cast<BYTE>(w >> 8);
    };
    auto text = [&](std::string_view s) {
        for (char c : s) bytes[at++] = static_cast<BYTE>(c);
        bytes[at++] = 0;
    };
    for (WORD w : numbers.fileVersion) word(w);
    for (WORD w : numbers.productVersion) word(w);
    word(numbers.language);
    word(numbers.codePage);
    for (const VersionText& t : texts) {
        text(t.key);
        text(t.value);
    }
    return bytes;
}

/// The module's version record from a `VersionNumbers` and an array of `VersionText`.
#define VELORIN_VERSION(numbers, texts)                                                            \
    VELORIN_RESOURCE_RECORD(                                                                       \
        velorinVersion,                                                                            \
        MakeResource(RT_VERSION, VERSION_RESOURCE_ID,                                              \
                     MakeVersionPayload<VersionPayloadSize(texts)>(numbers, texts)))

/// A version record as the host reads it back.
struct VersionInfo {
    WORD fileVersion[4] = {};
    WORD productVersion[4] = {};
    WORD language = 0;
    WORD codePage = 0;
    std::vector<std::pair<std::string, std::string>> texts;

    /// The value of text `key`, or null.
    const std::string* Text(std::string_view key) const;
};

std::ostream& operator<<(std::ostream& os, const VersionInfo& info);

/// Decodes a version payload; false when it is too short or a text runs past its end.
bool ParseVersionPayload(const BYTE* data, std::size_t size, VersionInfo& info);

/// Reads the version record of the module `instance`; false when it has none or it is
/// malformed.
bool GetModuleVersionInfo(HINSTANCE instance, VersionInfo& info);
