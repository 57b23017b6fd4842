// Writing scene-file chunks: the interface module code saves through, a writer into memory,
// and little-endian value helpers.
#pragma once

#include "host/core/chunk_io.h"

#include <cstdint>
#include <vector>

class ISave {
public:
    virtual ~ISave() = default;
    /// Opens a chunk inside the one open now (or at the top level); its length is filled in
    /// when it is closed.
    virtual IOResult BeginChunk(USHORT id) = 0;
    /// Closes the innermost open chunk.
    virtual IOResult EndChunk() = 0;
    /// Appends payload bytes to the innermost open chunk; `*nwritten` (when not null) says how
    /// many were written.
    virtual IOResult Write(const void* buf, ULONG nbytes, ULONG* nwritten) = 0;
};

/// Appends chunks to a byte vector the caller owns (which may already hold a file header).
/// Callers such as module Save functions ignore the results of chunk calls, so the first
/// failure is kept: every later call fails too, and Complete() reports it.
class MemorySave : public ISave {
public:
    explicit MemorySave(std::vector<unsigned char>& bytes) : bytes(bytes) {}

    IOResult BeginChunk(USHORT id) override;
    IOResult EndChunk() override;
    IOResult Write(const void* buf, ULONG nbytes, ULONG* nwritten) override;

    /// Chunks open now.
    int Depth() const { return static_cast<int>(openChunks.size()); }
    /// IO_OK when nothing failed and every chunk is closed: the bytes are a whole chunk file.
    IOResult Complete() const { return !failed && openChunks.empty() ? IO_OK : IO_ERROR; }

private:
    // A payload length is 32 bits wide; the outermost open chunk holds all that is appended.
    bool FitsInOpenChunks(std::uint64_t more) const;
    IOResult Failure();

    std::vector<unsigned char>& bytes;
    std::vector<std::size_t> openChunks; // offsets of their headers in `bytes`
    bool failed = false;
};

IOResult WriteInt(ISave* isave, int value);
IOResult WriteULong(ISave* isave, ULONG value);
IOResult WriteFloat(ISave* isave, float value);
