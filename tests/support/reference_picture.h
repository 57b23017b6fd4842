// Comparing a panel picture with a reviewed reference picture kept in the source tree, with a
// small tolerance for the last bits of text smoothing. With VELORIN_UPDATE_PICTURES set in the
// environment the picture is written as the new reference instead (look at it before
// committing it); on a mismatch the picture seen is written beside the test program.
#pragma once

#include "host/viewport/graphics_window.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace reference_picture {

/// Pixels may differ by this much in a channel without counting as different.
inline constexpr int CHANNEL_TOLERANCE = 40;
/// At most this fraction of the pixels may differ by more.
inline constexpr double DIFFERENT_FRACTION = 0.0001;

inline bool Write(const ViewportImage& image, const std::string& path) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = image.Pixel(x, y);
    cairo_surface_mark_dirty(surface);
    bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

/// The picture in the PNG file at `path`; empty when it cannot be read.
inline ViewportImage Read(const std::string& path) {
    ViewportImage image;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        // Drawn onto an opaque surface of known layout, whatever format the file had.
        image.width = cairo_image_surface_get_width(png);
        image.height = cairo_image_surface_get_height(png);
        cairo_surface_t* rgb =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
        cairo_t* cr = cairo_create(rgb);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(rgb);
        const unsigned char* data = cairo_image_surface_get_data(rgb);
        int stride = cairo_image_surface_get_stride(rgb);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                for (int shift : {16, 8, 0})
                    image.rgb.push_back(static_cast<unsigned char>(p >> shift));
            }
        cairo_surface_destroy(rgb);
    }
    cairo_surface_destroy(png);
    return image;
}

/// The number of pixels whose channels differ by more than the tolerance; every pixel when
/// the sizes differ.
inline long DifferentPixels(const ViewportImage& a, const ViewportImage& b) {
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.width * a.height, b.width * b.height));
    long different = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}) > CHANNEL_TOLERANCE) {
                ++different;
                break;
            }
    return different;
}

} // namespace reference_picture

/// Expects `seen` to match the reference picture `name` (a PNG file name) of the folder
/// `folder` of the source tree.
inline void ExpectLikeReferencePicture(const ViewportImage& seen, const std::string& folder,
                                       const std::string& name) {
    using namespace reference_picture;
    const std::string reference = std::string(VELORIN_SOURCE_DIR) + "/" + folder + "/" + name;
    if (std::getenv("VELORIN_UPDATE_PICTURES")) {
        ASSERT_TRUE(Write(seen, reference)) << "cannot write " << reference;
        return;
    }
    ViewportImage expected = Read(reference);
    ASSERT_GT(expected.width, 0) << "no reference picture " << reference
                                 << " (VELORIN_UPDATE_PICTURES=1 makes it)";
    long different = DifferentPixels(seen, expected);
    long allowed = static_cast<long>(DIFFERENT_FRACTION * expected.width * expected.height);
    if (different <= allowed) return;
    const std::string seenPath = name.substr(0, name.rfind('.')) + ".seen.png";
    Write(seen, seenPath);
    ADD_FAILURE() << different << " pixels differ from " << reference << " (at most " << allowed
                  << " may); seen " << seen.width << " x " << seen.height << " against "
                  << expected.width << " x " << expected.height << ", written to " << seenPath
                  << " in the test's folder";
}
