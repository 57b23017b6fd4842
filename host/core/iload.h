// Reading scene-file chunks: the interface module code loads through, a reader over bytes in
// memory that never trusts a length it reads, and little-endian value helpers.
#pragma once

#include "host/core/chunk_io.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class ILoad {
public:
    virtual ~ILoad() = default;
    /// Opens the next chunk inside the open one (or at the top level). IO_END when this level
    /// has no more chunks; IO_ERROR for a cut-off header, a length running past the enclosing
    /// chunk or the buffer, or nesting beyond MAX_CHUNK_DEPTH, with the reader left where it was.
    virtual IOResult OpenChunk() = 0;
    /// Id of the innermost open chunk; 0 when none is open.
    virtual USHORT CurChunkID() = 0;
    /// Payload length of the innermost open chunk; 0 when none is open.
    virtual ULONG CurChunkLength() = 0;
    /// Payload bytes of the innermost open chunk not yet read or skipped; 0 when none is open.
    virtual ULONG BytesLeftInChunk() = 0;
    /// Copies up to `nbytes` of what is left of the open chunk; `*nread` (when not null) says
    /// how many. IO_ERROR when fewer than asked were delivered.
    virtual IOResult Read(void* buf, ULONG nbytes, ULONG* nread) = 0;
    /// Closes the innermost open chunk, skipping what was not read of it, sub-chunks included.
    virtual IOResult CloseChunk() = 0;
    /// Byte offset of the reader in the whole file, for messages of the form FILE:OFFSET.
    virtual std::uint64_t CurrentOffset() = 0;
};

/// Reads chunks from bytes that stay owned by the caller, starting at `start` (past a file
/// header, say; a start beyond the end reads as no chunks); offsets count from the start of
/// `bytes`. Allocates nothing while reading.
class MemoryLoad : public ILoad {
public:
    explicit MemoryLoad(std::span<const unsigned char> bytes, std::size_t start = 0);

    IOResult OpenChunk() override;
    USHORT CurChunkID() override;
    ULONG CurChunkLength() override;
    ULONG BytesLeftInChunk() override;
    IOResult Read(void* buf, ULONG nbytes, ULONG* nread) override;
    IOResult CloseChunk() override;
    std::uint64_t CurrentOffset() override { return pos; }

    /// Offset of the first chunk header OpenChunk refused. Module loaders stop at such a header
    /// as at the end of their chunks and report success, so the host asks here afterwards.
    std::optional<std::uint64_t> FirstMalformedOffset() const { return firstMalformed; }

private:
    struct OpenedChunk {
        USHORT id;
        ULONG length;
        std::uint64_t end;
    };
    std::uint64_t LevelEnd() const;
    IOResult Malformed();

    std::span<const unsigned char> bytes;
    std::uint64_t pos;
    std::array<OpenedChunk, MAX_CHUNK_DEPTH> openChunks{};
    int depth = 0;
    std::optional<std::uint64_t> firstMalformed;
};

/// Each reads 4 bytes of the open chunk; on IO_ERROR `*value` is left unchanged.
IOResult ReadInt(ILoad* iload, int* value);
IOResult ReadULong(ILoad* iload, ULONG* value);
IOResult ReadFloat(ILoad* iload, float* value);

/// Reads the chunks of the open level (or the top level) in order: opens each, calls
/// `each(id)` to read what it wants of it, and closes it, skipping the rest. The first result of
/// `each` other than IO_OK ends the reading and is returned. A chunk header the reader refuses,
/// or a chunk it cannot close, is IO_ERROR: damage, not the end of the chunks. IO_OK once every
/// chunk was read.
template <class Each>
IOResult LoadChunks(ILoad* iload, Each each) {
    IOResult opened;
    while ((opened = iload->OpenChunk()) == IO_OK) {
        IOResult res = each(iload->CurChunkID());
        if (iload->CloseChunk() != IO_OK) return IO_ERROR;
        if (res != IO_OK) return res;
    }
    return opened == IO_END ? IO_OK : IO_ERROR;
}

/// TRUE when `count` is not negative and that many entries of `entrySize` bytes fit in what is
/// left of the open chunk: the check a loader makes before it allocates for a count it read.
/// `entrySize` must not be 0.
BOOL ChunkHoldsEntries(ILoad* iload, std::int64_t count, ULONG entrySize);
