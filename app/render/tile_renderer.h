// Rendering an image in square tiles on several threads. Each pixel is computed by one call of
// the caller's pixel function, so the image is the same for any number of threads.
#pragma once

#include "app/base/parallel_for.h"
#include "app/base/progress.h"
#include "app/image/image.h"
#include "host/math/color.h"

#include <functional>

/// The colour of pixel (x, y), and its coverage for an image with alpha. `threadIndex` (0 to
/// the thread count - 1) names the calling worker, so that the caller can keep one shading
/// context per thread and share nothing.
using PixelFunction = std::function<AColor(int x, int y, int threadIndex)>;

inline constexpr int TILE_SIZE = 32;

/// Work to start beside a render once its workers run, on the calling thread: what would hold
/// up the start of threads (loading a library holds the loader's lock, which every new thread
/// needs) waits until they have started.
using StartedFunction = std::function<void()>;

/// Told that rows [begin, end) of the image are final, on the worker that finished them, which
/// may still change them (draw over them) before it returns.
using RowsFunction = std::function<void(int begin, int end)>;

/// Fills `image` tile by tile on ResolveThreadCount(threads) workers (the calling thread is
/// worker 0) and tells `progress` (when not null) about each finished tile; calls `started`
/// (when set) once the workers run. The tiles are handed out row of tiles by row of tiles, from
/// the top, and `rowsDone` (when set) is told of each row of tiles once all of its tiles are
/// done, so that a writer can take the image's rows while the rest renders. An exception from
/// `shade` or `rowsDone` stops the remaining tiles and is rethrown here once every worker has
/// stopped.
void RenderTiles(Image& image, const PixelFunction& shade, int threads,
                 ProgressSink* progress = nullptr, int tileSize = TILE_SIZE,
                 const StartedFunction& started = {}, const RowsFunction& rowsDone = {});
