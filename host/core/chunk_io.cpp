#include "host/core/chunk_io.h"

#include <cstring>

IOResult AppendFileHeader(std::vector<unsigned char>& bytes, std::string_view magic,
                          ULONG version) {
    if (magic.size() != 4) return IO_ERROR;
    unsigned char header[FILE_HEADER_SIZE];
    std::memcpy(header, magic.data(), 4);
    PutLE32(header + 4, version);
    bytes.insert(bytes.end(), header, header + FILE_HEADER_SIZE);
    return IO_OK;
}

IOResult ReadFileHeader(std::span<const unsigned char> bytes, std::string_view magic,
                        ULONG* version) {
    if (magic.size() != 4 || bytes.size() < FILE_HEADER_SIZE ||
        std::memcmp(bytes.data(), magic.data(), 4) != 0)
        return IO_ERROR;
    if (version) *version = GetLE32(bytes.data() + 4);
    return IO_OK;
}
