#include "app/render/tile_renderer.h"

#include "host/base/cache_line.h"
#include "host/core/assert1.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// What the workers share: the next tile to take, and the first failure. Every worker reads it
// at every pixel, and it lives on the stack of the thread that works as worker 0: on lines of
// its own, that thread's writes to its stack frames do not make the others wait.
class alignas(CACHE_LINE) TileQueue {
public:
    TileQueue(Image& image, const PixelFunction& shade, ProgressSink* progress, int tileSize,
              const RowsFunction& rowsDone)
        : image(image), shade(shade), progress(progress), rowsDone(rowsDone), tileSize(tileSize),
          tilesX((image.Width() + tileSize - 1) / tileSize),
          tileCount(tilesX * ((image.Height() + tileSize - 1) / tileSize)),
          tilesLeft(static_cast<std::size_t>(tileCount / std::max(tilesX, 1))) {
        for (std::atomic<int>& left : tilesLeft) left = tilesX;
    }

    int TileCount() const { return tileCount; }

    void Work(int threadIndex) {
        try {
            for (int tile = next++; tile < tileCount && !failed; tile = next++)
                RenderTile(tile, threadIndex);
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            failed = true;
        }
    }

    void RethrowFailure() {
        if (failure) std::rethrow_exception(failure);
    }

private:
    // Every tile writes only its own pixels, so the image needs no lock.
    void RenderTile(int tile, int threadIndex) {
        int x0 = (tile % tilesX) * tileSize, y0 = (tile / tilesX) * tileSize;
        int x1 = std::min(x0 + tileSize, image.Width());
        int y1 = std::min(y0 + tileSize, image.Height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                AColor c = shade(x, y, threadIndex);
                image.SetPixel(x, y, Color(c.r, c.g, c.b));
                if (image.HasAlpha()) image.SetAlpha(x, y, c.a);
            }
        if (progress) progress->Advance(std::int64_t{x1 - x0} * (y1 - y0));
        // The last of a row's tiles to finish sees every other one's pixels.
        if (rowsDone && --tilesLeft[static_cast<std::size_t>(tile / tilesX)] == 0) rowsDone(y0, y1);
    }

    Image& image;
    const PixelFunction& shade;
    ProgressSink* progress;
    const RowsFunction& rowsDone;
    const int tileSize;
    const int tilesX;
    const int tileCount;
    // Per row of tiles, the tiles not yet done.
    std::vector<std::atomic<int>> tilesLeft;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::exception_ptr failure;
};

} // namespace

void RenderTiles(Image& image, const PixelFunction& shade, int threads, ProgressSink* progress,
                 int tileSize, const StartedFunction& started, const RowsFunction& rowsDone) {
    assert1(tileSize > 0);
    TileQueue queue(image, shade, progress, std::max(tileSize, 1), rowsDone);
    // More workers than tiles would only wait.
    int workers = std::min(ResolveThreadCount(threads), std::max(queue.TileCount(), 1));

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(workers - 1));
    for (int i = 1; i < workers; ++i) {
        try {
            pool.emplace_back(&TileQueue::Work, &queue, i);
        } catch (const std::system_error&) {
            // The system gave fewer threads than asked for: those there are take all tiles.
            break;
        }
    }
    if (started) started();
    queue.Work(0);
    for (std::thread& t : pool) t.join();
    queue.RethrowFailure();
}
