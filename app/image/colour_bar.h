// The key to a colour-mapped image: a small bar of the colour map from weight 0 at its foot to
// 1 at its head, with those numbers and 0.5 beside it, near the image's top-right corner.
#pragma once

#include "app/image/drawing_layer.h"

/// Draws the bar into `layer`, `width` by `height` pixels; an image too small to hold it
/// gets none.
void DrawColourBar(DrawingLayer& layer, int width, int height);
