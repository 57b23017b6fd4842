// Fuzz target: walks arbitrary bytes as nested chunks and checks that the reader stays inside
// every chunk and the buffer, and that what it delivers is exactly the bytes it claims.
#include "host/core/chunk_io.h"
#include "host/core/iload.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

class Walker {
public:
    Walker(std::span<const unsigned char> data, std::size_t start)
        : data(data), iload(data, start) {}

    void Run() {
        WalkLevel(0);
        Check(iload.CloseChunk() == IO_ERROR);
        Check(iload.CurrentOffset() <= data.size());
    }

private:
    // Reads `count` bytes as asked and checks the count, the result and the bytes themselves.
    void ReadChecked(ULONG count) {
        std::uint64_t at = iload.CurrentOffset();
        ULONG left = iload.BytesLeftInChunk();
        buffer.assign(count, 0xA5);
        ULONG got = 0xFFFFFFFF;
        IOResult res = iload.Read(buffer.data(), count, &got);
        Check(got == std::min(count, left));
        Check((res == IO_OK) == (got == count));
        Check(iload.CurrentOffset() == at + got);
        Check(iload.BytesLeftInChunk() == left - got);
        Check(got == 0 || std::memcmp(buffer.data(), data.data() + at, got) == 0);
        Check(std::all_of(buffer.begin() + got, buffer.end(),
                          [](unsigned char b) { return b == 0xA5; }));
    }

    // Reads of every size from 1 up, stepping by `step`, then one read past the end.
    void ReadAsData(ULONG step) {
        for (ULONG size = 1; iload.BytesLeftInChunk() > 0; size += step)
            ReadChecked(std::min<ULONG>(size, iload.BytesLeftInChunk()));
        ReadChecked(0);
        ReadChecked(step);
    }

    void WalkLevel(int depth) {
        for (;;) {
            std::uint64_t at = iload.CurrentOffset();
            std::uint64_t levelEnd = depth > 0 ? at + iload.BytesLeftInChunk() : data.size();
            IOResult res = iload.OpenChunk();
            if (res == IO_END) {
                Check(at == levelEnd);
                return;
            }
            if (res == IO_ERROR) {
                // A refused header leaves the reader where it was and is remembered.
                Check(iload.CurrentOffset() == at);
                Check(iload.FirstMalformedOffset().has_value());
                Check(*iload.FirstMalformedOffset() <= at);
                return;
            }
            Check(depth < MAX_CHUNK_DEPTH);
            Check(levelEnd - at >= CHUNK_HEADER_SIZE);
            USHORT id = GetLE16(data.data() + at);
            ULONG length = GetLE32(data.data() + at + 2);
            Check(iload.CurChunkID() == id);
            Check(iload.CurChunkLength() == length);
            Check(iload.BytesLeftInChunk() == length);
            Check(iload.CurrentOffset() == at + CHUNK_HEADER_SIZE);
            std::uint64_t end = at + CHUNK_HEADER_SIZE + length;
            Check(end <= levelEnd);

            // The id decides how this chunk's payload is taken, as a loader's switch would.
            switch (id & 3) {
            case 0:
                WalkLevel(depth + 1);
                Check(iload.CurrentOffset() <= end);
                break;
            case 1:
                ReadAsData(((id >> 2) & 15) + 1);
                break;
            case 2:
                ReadChecked(std::min<ULONG>((id >> 2) & 7, iload.BytesLeftInChunk()));
                WalkLevel(depth + 1);
                break;
            default:
                break; // closed unread
            }
            Check(iload.CloseChunk() == IO_OK);
            Check(iload.CurrentOffset() == end);
        }
    }

    std::span<const unsigned char> data;
    MemoryLoad iload;
    std::vector<unsigned char> buffer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::span<const unsigned char> data(bytes, size);
    ULONG version = 0;
    std::size_t start = ReadFileHeader(data, "VSCN", &version) == IO_OK ? FILE_HEADER_SIZE : 0;
    Walker(data, start).Run();
    return 0;
}
