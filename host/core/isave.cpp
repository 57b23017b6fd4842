#include "host/core/isave.h"

#include <bit>
#include <limits>

IOResult MemorySave::Failure() {
    failed = true;
    return IO_ERROR;
}

bool MemorySave::FitsInOpenChunks(std::uint64_t more) const {
    if (openChunks.empty()) return true;
    std::uint64_t payload = bytes.size() - openChunks.front() - CHUNK_HEADER_SIZE;
    return payload + more <= std::numeric_limits<ULONG>::max();
}

IOResult MemorySave::BeginChunk(USHORT id) {
    if (failed || Depth() >= MAX_CHUNK_DEPTH || !FitsInOpenChunks(CHUNK_HEADER_SIZE))
        return Failure();
    openChunks.push_back(bytes.size());
    unsigned char header[CHUNK_HEADER_SIZE] = {};
    PutLE16(header, id);
    bytes.insert(bytes.end(), header, header + CHUNK_HEADER_SIZE);
    return IO_OK;
}

IOResult MemorySave::EndChunk() {
    if (failed || openChunks.empty()) return Failure();
    std::size_t at = openChunks.back();
    openChunks.pop_back();
    PutLE32(bytes.data() + at + 2, static_cast<ULONG>(bytes.size() - at - CHUNK_HEADER_SIZE));
    return IO_OK;
}

IOResult MemorySave::Write(const void* buf, ULONG nbytes, ULONG* nwritten) {
    if (nwritten) *nwritten = 0;
    // Bytes outside every chunk would be read back as a chunk header.
    if (failed || openChunks.empty() || (nbytes > 0 && !buf) || !FitsInOpenChunks(nbytes))
        return Failure();
    const auto* first = static_cast<const unsigned char*>(buf);
    bytes.insert(bytes.end(), first, first + nbytes);
    if (nwritten) *nwritten = nbytes;
    return IO_OK;
}

namespace {

IOResult Write32(ISave* isave, std::uint32_t value) {
    unsigned char raw[4];
    PutLE32(raw, value);
    ULONG written = 0;
    return isave->Write(raw, sizeof raw, &written);
}

} // namespace

IOResult WriteInt(ISave* isave, int value) {
    return Write32(isave, static_cast<std::uint32_t>(value));
}
IOResult WriteULong(ISave* isave, ULONG value) {
    return Write32(isave, value);
}
IOResult WriteFloat(ISave* isave, float value) {
    return Write32(isave, std::bit_cast<std::uint32_t>(value));
}
