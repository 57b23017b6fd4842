// The scene-file chunk format shared by the chunk writer and reader: header layout, nesting
// limit, little-endian byte order and the file header.
#pragma once

#include "host/base/max_types.h"
#include "host/core/io_result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A chunk is a 16-bit id and a 32-bit payload length, both little-endian, then the payload:
// raw bytes or further chunks, as the reader chooses.
inline constexpr ULONG CHUNK_HEADER_SIZE = 6;

/// Deepest nesting the writer makes and the reader follows. Loaders recurse once per level, so
/// the limit is what keeps a hostile file from exhausting the stack.
inline constexpr int MAX_CHUNK_DEPTH = 128;

/// A file header: four magic characters, then a 32-bit version word.
inline constexpr ULONG FILE_HEADER_SIZE = 8;

inline void PutLE16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void PutLE32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint16_t GetLE16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetLE32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

/// Appends `magic` (exactly four characters) and `version`; IO_ERROR for a magic of another
/// length, with nothing appended.
IOResult AppendFileHeader(std::vector<unsigned char>& bytes, std::string_view magic, ULONG version);

/// IO_OK when `bytes` start with a header carrying `magic`, and the version in `*version`
/// (when not null); IO_ERROR for a short buffer or another magic. The chunks start at
/// FILE_HEADER_SIZE.
IOResult ReadFileHeader(std::span<const unsigned char> bytes, std::string_view magic,
                        ULONG* version);
