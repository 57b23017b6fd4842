// Vector drawing over an image: lines and text drawn anti-aliased with cairo onto a clear layer
// the size of the image, then laid over the image's pixels.
#pragma once

#include "app/image/image.h"

#include <cairo.h>

#include <string>

class DrawingLayer {
public:
    /// A clear layer `width` by `height` pixels (each at least 1). Throws AppError when cairo
    /// cannot make one.
    DrawingLayer(int width, int height);
    ~DrawingLayer();
    DrawingLayer(const DrawingLayer&) = delete;
    DrawingLayer& operator=(const DrawingLayer&) = delete;

    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }

    /// Where to draw: pixel (0, 0)'s top-left corner is (0, 0), colours are sRGB.
    cairo_t* Context() const { return cr; }

    /// The size of the labels' letters, in pixels.
    static constexpr double LABEL_SIZE = 11.0;
    /// Makes the labels' font the context's, for measuring text.
    void UseLabelFont() const;
    /// Writes `text` with its left end at (`x`, `baseline`) in the sRGB colour `rgb`, on a
    /// dark halo that keeps it readable over any picture.
    void Label(const std::string& text, double x, double baseline, const Color& rgb) const;

    /// Lays what was drawn over `image`, which must be the layer's size: each pixel's colour
    /// mixed in linear light by its coverage, which also adds to the image's alpha.
    void Over(Image& image) const;

    /// Ends the drawing, after which the layer may be laid over rows from several threads.
    void EndDrawing() const;
    /// Over for rows [begin, end) of `image` alone, once the drawing has ended; reads nothing
    /// but the layer, so threads may lay distinct rows at the same time.
    void OverRows(Image& image, int begin, int end) const;

private:
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};
