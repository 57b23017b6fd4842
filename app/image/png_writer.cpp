#include "app/image/png_writer.h"

#include "app/base/app_error.h"
#include "app/base/atomic_file.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace {

// What libpng's callbacks share with the encoder. libpng reports errors by longjmp, so the
// message goes into a plain buffer and the output into a vector only appended to from a
// callback that catches its own exceptions.
struct PngSink {
    std::vector<unsigned char>* bytes;
    char error[256];
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->error, sizeof sink->error, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + length);
    } catch (...) {
        stored = false;
    }
    // Outside the handler, with nothing left to destroy in this frame, before libpng jumps.
    if (!stored) png_error(png, "out of memory");
}

void OnPngFlush(png_structp) {}

// Runs every libpng call that may jump back here. Only trivially destructible values live in
// this frame, and nothing is read after a jump, so the longjmp skips no C++ cleanup.
bool WriteRows(png_structp png, png_infop info, PngSink* sink, png_bytepp rows, png_uint_32 width,
               png_uint_32 height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

unsigned char LinearToSrgb8(float linear) {
    // NaN fails both comparisons of a clamp, so it is caught first.
    double c = std::isnan(linear) ? 0.0 : std::fmin(std::fmax(double{linear}, 0.0), 1.0);
    double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<unsigned char>(std::fmin(std::floor(encoded * 255.0 + 0.5), 255.0));
}

std::vector<unsigned char> EncodePng(const Image& image, const std::string& name) {
    const int width = image.Width(), height = image.Height();
    if (width == 0 || height == 0) throw AppError(name, "cannot write an empty image");

    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> samples(stride * static_cast<std::size_t>(height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        unsigned char* row = samples.data() + stride * static_cast<std::size_t>(y);
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < width; ++x) {
            const Color& c = image.GetPixel(x, y);
            row[3 * x] = LinearToSrgb8(c.r);
            row[3 * x + 1] = LinearToSrgb8(c.g);
            row[3 * x + 2] = LinearToSrgb8(c.b);
        }
    }

    std::vector<unsigned char> bytes;
    PngSink sink{&bytes, "libpng failed"};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = info && WriteRows(png, info, &sink, rows.data(), static_cast<png_uint_32>(width),
                                     static_cast<png_uint_32>(height));
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written) throw AppError(name, std::string("cannot encode PNG: ") + sink.error);
    return bytes;
}

void WritePng(const Image& image, const std::string& path) {
    WriteFileAtomically(path, EncodePng(image, path));
}
