// Encoding framebuffers as image files through OpenImageIO: PNG, OpenEXR, TIFF or JPEG chosen
// by the file's extension, at a bit depth the format takes, with alpha and the render's
// metadata, written atomically so that a failed write never leaves a partial image behind.
#pragma once

#include "app/base/zeroed_allocator.h"
#include "app/image/image.h"
#include "app/image/image_codec.h"
#include "host/base/max_types.h"
#include "host/viewport/graphics_window.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ImageFormat { PNG, EXR, TIFF, JPEG };

/// "PNG", "OpenEXR", "TIFF", "JPEG".
const char* FormatName(ImageFormat format);

/// The format named by the extension of `path` (.png, .exr, .tif, .tiff, .jpg, .jpeg, in any
/// case). Throws AppError naming `path` for any other extension or none.
ImageFormat FormatForPath(const std::string& path);

/// The bit depths `format` takes, its default first: PNG 8 and 16; OpenEXR 16 (half) and 32
/// (float); TIFF 8, 16 and 32 (float); JPEG 8.
std::vector<int> BitDepths(ImageFormat format);

/// What the file says about the render it holds.
struct ImageMetadata {
    /// The scene's name as given on the command line.
    std::string scene;
    /// The frame number as text ("12", "12.5"); empty when the time is no whole tick of one.
    std::string frame;
    TimeValue time = 0;
};

struct ImageEncoding {
    ImageFormat format = ImageFormat::PNG;
    /// One of BitDepths(format); 0 for its default.
    int bitDepth = 0;
    /// Writes the image's alpha plane as a fourth channel; the format must take one.
    bool alpha = false;
    /// Threads for converting the samples (0 for every core), as the render had.
    int threads = 1;
    ImageMetadata metadata;
};

/// Throws AppError naming `name` when `encoding` asks for what its format cannot store (a bit
/// depth it does not take, alpha in a JPEG), so that a caller finds out before rendering.
void CheckEncoding(const ImageEncoding& encoding, const std::string& name);

/// A linear-light value as sRGB, clamped to [0, 1] (NaN counts as 0), as a fraction of the
/// full code.
double LinearToSrgb(float linear);
/// LinearToSrgb rounded to the nearest 8-bit code.
unsigned char LinearToSrgb8(float linear);
/// The linear-light value of an 8-bit sRGB code; LinearToSrgb8 gives the code back.
float SrgbToLinear(unsigned char code);
/// The linear-light value of an sRGB code given as a fraction of the full code.
float SrgbFractionToLinear(float code);

/// An image of 8-bit sRGB pixels (a viewport's lines, a panel's picture) as a framebuffer,
/// which an 8-bit file stores back as the same codes.
Image ImageFromSrgb8(const ViewportImage& picture);

/// What the image library is told of the file of `image` in `encoding`, every sample but
/// the samples themselves. Throws AppError naming `name` when the image cannot be encoded so.
ImageFileRequest FileRequest(const Image& image, const ImageEncoding& encoding,
                             const std::string& name);

/// The samples a file of an encoding holds for an image, made row by row: threads may each
/// convert rows of their own at the same time.
class FileSamples {
public:
    /// Room for every row of `image`, which must outlive this; no row converted yet.
    FileSamples(const Image& image, const ImageEncoding& encoding);

    /// Converts rows [begin, end) of the image as they are now.
    void ConvertRows(int begin, int end);
    /// The samples of row `y` and the rows below it.
    const void* Row(int y) const;

private:
    const Image& image;
    const bool alpha;
    const SampleType type;
    const std::size_t rowSize;
    std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> codes8;
    std::vector<std::uint16_t, ZeroedAllocator<std::uint16_t>> codes16;
    std::vector<float, ZeroedAllocator<float>> linear;
};

/// The image as a complete file of `encoding`. Integer samples are sRGB-encoded colour with
/// unassociated alpha (as PNG, TIFF and JPEG readers expect); float samples are linear light
/// premultiplied by alpha (as OpenEXR compositing expects). Throws AppError naming `name` when
/// the image cannot be encoded.
std::vector<unsigned char> EncodeImage(const Image& image, const ImageEncoding& encoding,
                                       const std::string& name);

/// Encodes the image and writes it atomically to `path`; throws AppError naming `path`.
void WriteImage(const Image& image, const ImageEncoding& encoding, const std::string& path);
