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

/// Fills `image` tile by tile on ResolveThreadCount(threads) workers (the calling thread is
/// worker 0) and tells `progress` (when not null) about each finished tile. An exception from
/// `shade` stops the remaining tiles and is rethrown here once every worker has stopped.
void RenderTiles(Image& image, const PixelFunction& shade, int threads,
                 ProgressSink* progress = nullptr, int tileSize = TILE_SIZE);
