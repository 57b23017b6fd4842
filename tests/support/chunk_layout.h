// Where the chunks of a chunk file lie, nested ones included, so that damage tests can cut or
// spoil a saved file exactly at its chunk boundaries.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

struct ChunkSpan {
    std::size_t header; // offset of the chunk's header
    std::size_t end;    // one past its last payload byte
    int depth;          // 0 for a chunk at the level the walk started at
};

/// Every chunk of `bytes` from `start` on, in file order. A payload counts as nested chunks
/// when it parses as chunks up to its last byte (raw data rarely does; when it does, the spans
/// are still real places to cut). Walking stops at the first header that does not fit.
std::vector<ChunkSpan> ChunkSpans(std::span<const unsigned char> bytes, std::size_t start = 0);

/// The offsets at which a chunk starts or ends at depth 0: the places where cutting the file
/// leaves whole chunks.
std::vector<std::size_t> TopLevelBoundaries(std::span<const unsigned char> bytes,
                                            std::size_t start = 0);
