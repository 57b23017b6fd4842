// Chunk bytes for save and load tests: what an object saves, chunks written by hand from ids and
// payloads, 32-bit integer payloads put in or patched, and loading bytes into an object.
#pragma once

#include "host/core/chunk_io.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/reference_maker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

/// One chunk to write by hand: its id and its payload.
using HandChunk = std::pair<USHORT, std::vector<unsigned char>>;

/// The chunks `owner` saves, which must save whole.
inline std::vector<unsigned char> Saved(ReferenceMaker* owner) {
    std::vector<unsigned char> bytes;
    MemorySave isave(bytes);
    EXPECT_EQ(owner->Save(&isave), IO_OK);
    EXPECT_EQ(isave.Complete(), IO_OK);
    return bytes;
}

/// `chunks` at the top level, in order.
inline std::vector<unsigned char> Chunks(const std::vector<HandChunk>& chunks) {
    std::vector<unsigned char> bytes;
    MemorySave isave(bytes);
    for (const auto& [id, payload] : chunks) {
        isave.BeginChunk(id);
        if (!payload.empty())
            isave.Write(payload.data(), static_cast<ULONG>(payload.size()), nullptr);
        isave.EndChunk();
    }
    return bytes;
}

/// `values` as 32-bit little-endian integers.
inline std::vector<unsigned char> Ints(std::initializer_list<int> values) {
    std::vector<unsigned char> bytes;
    for (int v : values) {
        auto u = static_cast<unsigned>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
    }
    return bytes;
}

/// Overwrites the 32-bit little-endian integer at `at` of `bytes` with `value`.
inline void PutInt(std::vector<unsigned char>& bytes, std::size_t at, int value) {
    PutLE32(bytes.data() + at, static_cast<std::uint32_t>(value));
}

/// What `owner`'s Load makes of `bytes`.
inline IOResult LoadInto(ReferenceMaker* owner, const std::vector<unsigned char>& bytes) {
    MemoryLoad iload(bytes);
    return owner->Load(&iload);
}
