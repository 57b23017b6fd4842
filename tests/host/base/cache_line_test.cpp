#include "host/base/cache_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The size of a light in a shading context: three floats of position, three of colour, one
// multiplier. Not a divisor of the line, so that rounding up matters.
struct Record {
    float values[7];
};

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// A block of n records owns the lines from its start to past its end: nothing the allocator
// hands out afterwards for anyone else may start there.
TEST(CacheLineAllocator, BlocksOwnWholeLines) {
    CacheLineAllocator<Record> lines;
    for (std::size_t n : {1u, 2u, 3u, 9u, 100u}) {
        SCOPED_TRACE(n);
        std::vector<Record*> blocks;
        std::vector<std::unique_ptr<char[]>> neighbours;
        for (int i = 0; i < 32; ++i) {
            blocks.push_back(lines.allocate(n));
            neighbours.push_back(std::make_unique<char[]>(8));
        }
        const std::uintptr_t span = (n * sizeof(Record) + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
        for (Record* block : blocks) {
            EXPECT_EQ(Address(block) % CACHE_LINE, 0u);
            for (const auto& neighbour : neighbours) {
                const std::uintptr_t at = Address(neighbour.get());
                EXPECT_FALSE(at >= Address(block) && at < Address(block) + span);
            }
        }
        for (Record* block : blocks) lines.deallocate(block, n);
    }
}

TEST(CacheLineAllocator, RefusesSizesPastTheAddressSpace) {
    CacheLineAllocator<Record> lines;
    EXPECT_THROW((void)lines.allocate(std::numeric_limits<std::size_t>::max() / sizeof(Record)),
                 std::bad_array_new_length);
}

// A vector on the allocator keeps its storage on whole lines as it grows.
TEST(CacheLineAllocator, GrowingVectorStaysOnItsLines) {
    std::vector<Record, CacheLineAllocator<Record>> records;
    for (int i = 0; i < 20; ++i) {
        records.push_back({});
        EXPECT_EQ(Address(records.data()) % CACHE_LINE, 0u);
    }
}

} // namespace
