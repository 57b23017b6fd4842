#include "host/core/iload.h"

#include "host/core/assert1.h"

#include <algorithm>
#include <bit>
#include <cstring>

MemoryLoad::MemoryLoad(std::span<const unsigned char> bytes, std::size_t start)
    : bytes(bytes), pos(std::min<std::uint64_t>(start, bytes.size())) {}

std::uint64_t MemoryLoad::LevelEnd() const {
    return depth > 0 ? openChunks[depth - 1].end : bytes.size();
}

IOResult MemoryLoad::Malformed() {
    if (!firstMalformed) firstMalformed = pos;
    return IO_ERROR;
}

IOResult MemoryLoad::OpenChunk() {
    std::uint64_t end = LevelEnd();
    if (pos == end) return IO_END;
    if (end - pos < CHUNK_HEADER_SIZE || depth >= MAX_CHUNK_DEPTH) return Malformed();
    const unsigned char* header = bytes.data() + pos;
    ULONG length = GetLE32(header + 2);
    std::uint64_t payload = pos + CHUNK_HEADER_SIZE;
    if (end - payload < length) return Malformed();
    openChunks[depth++] = OpenedChunk{GetLE16(header), length, payload + length};
    pos = payload;
    return IO_OK;
}

USHORT MemoryLoad::CurChunkID() {
    return depth > 0 ? openChunks[depth - 1].id : 0;
}

ULONG MemoryLoad::CurChunkLength() {
    return depth > 0 ? openChunks[depth - 1].length : 0;
}

ULONG MemoryLoad::BytesLeftInChunk() {
    return depth > 0 ? static_cast<ULONG>(openChunks[depth - 1].end - pos) : 0;
}

IOResult MemoryLoad::Read(void* buf, ULONG nbytes, ULONG* nread) {
    ULONG count = std::min(nbytes, BytesLeftInChunk());
    if (count > 0 && !buf) count = 0;
    if (count > 0) std::memcpy(buf, bytes.data() + pos, count);
    pos += count;
    if (nread) *nread = count;
    return count == nbytes ? IO_OK : IO_ERROR;
}

IOResult MemoryLoad::CloseChunk() {
    if (depth == 0) return IO_ERROR;
    pos = openChunks[--depth].end;
    return IO_OK;
}

namespace {

IOResult Read32(ILoad* iload, std::uint32_t* value) {
    unsigned char raw[4];
    ULONG got = 0;
    if (iload->Read(raw, sizeof raw, &got) != IO_OK) return IO_ERROR;
    *value = GetLE32(raw);
    return IO_OK;
}

} // namespace

IOResult ReadInt(ILoad* iload, int* value) {
    std::uint32_t raw;
    if (Read32(iload, &raw) != IO_OK) return IO_ERROR;
    *value = static_cast<int>(raw);
    return IO_OK;
}

IOResult ReadULong(ILoad* iload, ULONG* value) {
    return Read32(iload, value);
}

IOResult ReadFloat(ILoad* iload, float* value) {
    std::uint32_t raw;
    if (Read32(iload, &raw) != IO_OK) return IO_ERROR;
    *value = std::bit_cast<float>(raw);
    return IO_OK;
}

BOOL ChunkHoldsEntries(ILoad* iload, std::int64_t count, ULONG entrySize) {
    // Entries of no size would let any count through.
    assert1(entrySize > 0);
    if (count < 0 || entrySize == 0) return FALSE;
    return static_cast<std::uint64_t>(count) <= iload->BytesLeftInChunk() / entrySize ? TRUE
                                                                                      : FALSE;
}
