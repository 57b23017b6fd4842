#include "app/image/colour_bar.h"

#include "app/image/colour_map.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int MARGIN = 8;
constexpr int BAR_WIDTH = 10;
// The bar takes this share of the image's height, within these bounds in pixels.
constexpr double BAR_SHARE = 0.35;
constexpr int BAR_MIN = 40;
constexpr int BAR_MAX = 200;
// Room left of the bar for the numbers.
constexpr int NUMBERS = 28;

} // namespace

void DrawColourBar(DrawingLayer& layer, int width, int height) {
    const int barHeight = std::clamp(static_cast<int>(height * BAR_SHARE), BAR_MIN, BAR_MAX);
    if (width < BAR_WIDTH + NUMBERS + 2 * MARGIN || height < barHeight + 2 * MARGIN) return;
    cairo_t* cr = layer.Context();
    const double left = width - MARGIN - BAR_WIDTH, top = MARGIN;

    // One row of the map a pixel, 1 at the top.
    for (int row = 0; row < barHeight; ++row) {
        Color c = ViridisSrgb(1.0f - static_cast<float>(row) / static_cast<float>(barHeight - 1));
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, left, top + row, BAR_WIDTH, 1.0);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, left - 0.5, top - 0.5, BAR_WIDTH + 1.0, barHeight + 1.0);
    cairo_stroke(cr);

    layer.UseLabelFont();
    for (const auto& [text, at] :
         {std::pair<const char*, double>{"1", 0.0}, {"0.5", 0.5}, {"0", 1.0}}) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        double y = top + at * (barHeight - 1) + 0.5;
        layer.Label(text, left - 4.0 - extents.x_advance, y + DrawingLayer::LABEL_SIZE * 0.35,
                    Color(1.0f, 1.0f, 1.0f));
    }
}
