#include "app/render/tile_renderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// A colour that depends on the pixel alone, with enough bits that a pixel written to the
// wrong place or twice from different data shows.
Color Pattern(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    return {static_cast<float>(h & 0xFFu) / 255.0f, static_cast<float>(x), static_cast<float>(y)};
}

// Sums what the renderer reports, from whichever thread.
class CountingSink : public ProgressSink {
public:
    void Advance(std::int64_t pixels) override {
        total += pixels;
        ++calls;
    }
    std::atomic<std::int64_t> total{0};
    std::atomic<int> calls{0};
};

struct RenderCase {
    int width, height, threads, tileSize;
};

std::ostream& operator<<(std::ostream& os, const RenderCase& c) {
    return os << c.width << "x" << c.height << " on " << c.threads << " threads, tiles of "
              << c.tileSize;
}

class TileRendering : public ::testing::TestWithParam<RenderCase> {};

TEST_P(TileRendering, EveryPixelOnceWithProgressForAll) {
    const RenderCase& c = GetParam();
    Image image(c.width, c.height);
    std::atomic<int> calls{0};
    std::mutex seenMutex;
    std::set<int> threadIndices;
    CountingSink sink;
    RenderTiles(
        image,
        [&](int x, int y, int threadIndex) {
            ++calls;
            std::lock_guard lock(seenMutex);
            threadIndices.insert(threadIndex);
            return Pattern(x, y);
        },
        c.threads, &sink, c.tileSize);

    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(image.GetPixel(x, y), Pattern(x, y)) << c << " at " << x << "," << y;
    EXPECT_EQ(calls, c.width * c.height) << c;
    EXPECT_EQ(sink.total, std::int64_t{c.width} * c.height) << c;
    const int tiles =
        ((c.width + c.tileSize - 1) / c.tileSize) * ((c.height + c.tileSize - 1) / c.tileSize);
    EXPECT_EQ(sink.calls, tiles) << c;
    ASSERT_FALSE(c.width * c.height > 0 && threadIndices.empty()) << c;
    for (int index : threadIndices) {
        EXPECT_GE(index, 0) << c;
        EXPECT_LT(index, ResolveThreadCount(c.threads)) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TileRendering,
                         ::testing::Values(RenderCase{100, 70, 1, 32}, RenderCase{100, 70, 8, 32},
                                           RenderCase{64, 64, 3, 32}, RenderCase{1, 1, 8, 32},
                                           RenderCase{5, 300, 0, 7}, RenderCase{0, 0, 4, 32},
                                           RenderCase{33, 17, 16, 1}));

TEST(TileRendering, SameImageForOneAndEightThreads) {
    // Shading that does real floating-point work per pixel, as a material would.
    PixelFunction shade = [](int x, int y, int) {
        float u = static_cast<float>(x) * 0.37f, v = static_cast<float>(y) * 0.11f;
        float s = 0.0f;
        for (int i = 1; i < 20; ++i) s += std::sin(u * static_cast<float>(i)) / (v + i);
        return Color(s, u * v, std::cos(s));
    };
    Image one(203, 151), eight(203, 151);
    RenderTiles(one, shade, 1);
    RenderTiles(eight, shade, 8);
    EXPECT_TRUE(one == eight);
}

TEST(TileRendering, ShaderFailureStopsTheRenderAndIsRethrown) {
    Image image(256, 256);
    std::atomic<int> calls{0};
    auto shade = [&](int x, int y, int) -> Color {
        ++calls;
        if (x == 40 && y == 40) throw std::runtime_error("shader failed");
        return {};
    };
    EXPECT_THROW(RenderTiles(image, shade, 8), std::runtime_error);
    // Tiles already taken finish, but the rest of the image is not shaded.
    EXPECT_LT(calls, 256 * 256);
}

TEST(TileRendering, ThreadCountZeroMeansAllCores) {
    EXPECT_EQ(ResolveThreadCount(0),
              static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_EQ(ResolveThreadCount(3), 3);
}

} // namespace
