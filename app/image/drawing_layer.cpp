#include "app/image/drawing_layer.h"

#include "app/base/app_error.h"
#include "app/image/image_file.h"
#include "host/ui/picture_font.h"

#include <algorithm>
#include <cstdint>

DrawingLayer::DrawingLayer(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::string reason = cairo_status_to_string(cairo_status(cr));
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw AppError("velorin", "cannot draw over the image: " + reason);
    }
}

DrawingLayer::~DrawingLayer() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void DrawingLayer::UseLabelFont() const {
    UsePictureFont(cr);
    cairo_set_font_size(cr, LABEL_SIZE);
}

void DrawingLayer::Label(const std::string& text, double x, double baseline,
                         const Color& rgb) const {
    cairo_save(cr);
    UseLabelFont();
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawingLayer::Over(Image& image) const {
    EndDrawing();
    OverRows(image, 0, image.Height());
}

void DrawingLayer::EndDrawing() const {
    cairo_surface_flush(surface);
}

void DrawingLayer::OverRows(Image& image, int begin, int end) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = std::min(cairo_image_surface_get_height(surface), image.Height());
    for (int y = std::max(begin, 0); y < end && y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
        for (int x = 0; x < width && x < image.Width(); ++x) {
            // Premultiplied ARGB in one native word.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            auto channel = [&](int shift) {
                unsigned premultiplied = (p >> shift) & 0xFFu;
                return SrgbToLinear(static_cast<unsigned char>((premultiplied * 255u + a / 2) / a));
            };
            const float coverage = static_cast<float>(a) / 255.0f;
            const Color line(channel(16), channel(8), channel(0));
            // The image's colour is premultiplied by its alpha when it has one, so one rule
            // mixes both kinds.
            image.SetPixel(x, y, line * coverage + image.GetPixel(x, y) * (1.0f - coverage));
            if (image.HasAlpha())
                image.SetAlpha(x, y, coverage + image.GetAlpha(x, y) * (1.0f - coverage));
        }
    }
}
