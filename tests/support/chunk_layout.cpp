#include "tests/support/chunk_layout.h"

#include "host/core/chunk_io.h"

#include <algorithm>

namespace {

// The chunks between `from` and `to`, or nothing when they do not tile the range exactly.
bool Walk(std::span<const unsigned char> bytes, std::size_t from, std::size_t to, int depth,
          std::vector<ChunkSpan>& out) {
    std::vector<ChunkSpan> level;
    while (from < to) {
        if (to - from < CHUNK_HEADER_SIZE || depth >= MAX_CHUNK_DEPTH) return false;
        std::size_t payload = from + CHUNK_HEADER_SIZE;
        std::size_t length = GetLE32(bytes.data() + from + 2);
        if (length > to - payload) return false;
        level.push_back({from, payload + length, depth});
        from = payload + length;
    }
    for (const ChunkSpan& chunk : level) {
        out.push_back(chunk);
        std::vector<ChunkSpan> inner;
        if (Walk(bytes, chunk.header + CHUNK_HEADER_SIZE, chunk.end, depth + 1, inner))
            out.insert(out.end(), inner.begin(), inner.end());
    }
    return true;
}

} // namespace

std::vector<ChunkSpan> ChunkSpans(std::span<const unsigned char> bytes, std::size_t start) {
    std::vector<ChunkSpan> spans;
    // The top level is taken as far as it goes, so a file with trailing damage still shows
    // the chunks before it.
    std::size_t end = start;
    while (end < bytes.size() && bytes.size() - end >= CHUNK_HEADER_SIZE) {
        std::size_t next = end + CHUNK_HEADER_SIZE + GetLE32(bytes.data() + end + 2);
        if (next > bytes.size()) break;
        end = next;
    }
    Walk(bytes, start, end, 0, spans);
    return spans;
}

std::vector<std::size_t> TopLevelBoundaries(std::span<const unsigned char> bytes,
                                            std::size_t start) {
    std::vector<std::size_t> cuts{start};
    for (const ChunkSpan& chunk : ChunkSpans(bytes, start))
        if (chunk.depth == 0) cuts.push_back(chunk.end);
    return cuts;
}
