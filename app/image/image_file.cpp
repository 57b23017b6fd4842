#include "app/image/image_file.h"

#include "app/base/app_error.h"
#include "app/base/atomic_file.h"
#include "app/base/parallel_for.h"
#include "app/base/program_version.h"
#include "app/base/zeroed_allocator.h"
#include "app/image/banded_image_file.h"
#include "app/image/image_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct FormatEntry {
    const char* extension;
    ImageFormat format;
};

const FormatEntry EXTENSIONS[] = {
    {".png", ImageFormat::PNG},   {".exr", ImageFormat::EXR},  {".tif", ImageFormat::TIFF},
    {".tiff", ImageFormat::TIFF}, {".jpg", ImageFormat::JPEG}, {".jpeg", ImageFormat::JPEG},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// OpenImageIO picks its writer by the file name; this is the name it is given for `format`.
const char* WriterName(ImageFormat format) {
    switch (format) {
    case ImageFormat::EXR:
        return "image.exr";
    case ImageFormat::TIFF:
        return "image.tif";
    case ImageFormat::JPEG:
        return "image.jpg";
    case ImageFormat::PNG:
        break;
    }
    return "image.png";
}

std::string DepthList(ImageFormat format) {
    std::vector<int> depths = BitDepths(format);
    std::string text;
    for (std::size_t i = 0; i < depths.size(); ++i)
        text += (i == 0 ? "" : i + 1 == depths.size() ? " or " : ", ") + std::to_string(depths[i]);
    return text;
}

int ResolvedDepth(const ImageEncoding& encoding) {
    return encoding.bitDepth ? encoding.bitDepth : BitDepths(encoding.format).front();
}

bool IsFloat(const ImageEncoding& encoding) {
    int depth = ResolvedDepth(encoding);
    return encoding.format == ImageFormat::EXR || depth == 32;
}

SampleType StoredType(const ImageEncoding& encoding) {
    int depth = ResolvedDepth(encoding);
    if (encoding.format == ImageFormat::EXR)
        return depth == 16 ? SampleType::Half : SampleType::Float;
    if (depth == 32) return SampleType::Float;
    return depth == 16 ? SampleType::UInt16 : SampleType::UInt8;
}

/// A fraction of the full code as the nearest code of type T.
template <class T>
T Quantized(double fraction) {
    constexpr double TOP = std::numeric_limits<T>::max();
    return static_cast<T>(std::fmin(std::floor(fraction * TOP + 0.5), TOP));
}

/// Rows [begin, end) of `image` for a float file, from `out` on: linear light premultiplied by
/// alpha, as compositing expects.
void LinearRows(const Image& image, bool alpha, int begin, int end, float* out) {
    for (int y = begin; y < end; ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Color& c = image.GetPixel(x, y);
            *out++ = c.r, *out++ = c.g, *out++ = c.b;
            if (alpha) *out++ = image.GetAlpha(x, y);
        }
}

/// The exact code of LinearToSrgb's curve.
double SrgbCurve(float linear) {
    // NaN fails both comparisons of a clamp, so it is caught first.
    double c = std::isnan(linear) ? 0.0 : std::fmin(std::fmax(double{linear}, 0.0), 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

/// Entry k (1 to 255) holds the smallest float whose 8-bit code is k or more; entry 0 is not
/// used. The code rises with the value (checked over every float of [0, 1]), so a value's
/// code is the number of entries it reaches: the very codes of the curve, for the price of
/// eight comparisons instead of a power. Found by bisection over the bit patterns of the
/// floats of [0, 1], which run in the order of their values.
using Srgb8Thresholds = std::array<float, 256>;

const Srgb8Thresholds& Srgb8ThresholdTable() {
    static const Srgb8Thresholds table = [] {
        auto code = [](std::uint32_t bits) {
            return Quantized<std::uint8_t>(SrgbCurve(std::bit_cast<float>(bits)));
        };
        Srgb8Thresholds t{};
        for (int k = 1; k < 256; ++k) {
            std::uint32_t below = std::bit_cast<std::uint32_t>(0.0f);
            std::uint32_t reaches = std::bit_cast<std::uint32_t>(1.0f);
            while (reaches - below > 1) {
                std::uint32_t middle = below + (reaches - below) / 2;
                (code(middle) >= k ? reaches : below) = middle;
            }
            t[std::size_t(k)] = std::bit_cast<float>(reaches);
        }
        return t;
    }();
    return table;
}

/// The number of thresholds that `linear` reaches: none for NaN, 255 from 1 up.
std::uint8_t Srgb8Code(const Srgb8Thresholds& t, float linear) {
    std::size_t i = 0;
    for (std::size_t step = 128; step > 0; step >>= 1)
        if (linear >= t[i + step]) i += step;
    return static_cast<std::uint8_t>(i);
}

/// Turns linear values into the codes of an integer file of type T.
template <class T>
struct SrgbCoder {
    T operator()(float linear) const { return Quantized<T>(SrgbCurve(linear)); }
};

template <>
struct SrgbCoder<std::uint8_t> {
    const Srgb8Thresholds& thresholds = Srgb8ThresholdTable();
    std::uint8_t operator()(float linear) const { return Srgb8Code(thresholds, linear); }
};

/// Rows [begin, end) of `image` for an integer file, from `out` on: sRGB codes over
/// unassociated alpha, as PNG, TIFF and JPEG readers expect.
template <class T>
void SrgbRows(const Image& image, bool alpha, int begin, int end, T* out) {
    const SrgbCoder<T> coder;
    for (int y = begin; y < end; ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Color& c = image.GetPixel(x, y);
            float a = alpha ? std::clamp(image.GetAlpha(x, y), 0.0f, 1.0f) : 1.0f;
            float unassociate = a > 0.0f ? 1.0f / a : 0.0f;
            for (float v : {c.r, c.g, c.b}) *out++ = coder(v * unassociate);
            if (alpha) *out++ = Quantized<T>(a);
        }
}

/// What the samples of a file of `stored` samples are given as: integer codes are rounded
/// here, so that no conversion of the library's truncates them.
SampleType GivenType(SampleType stored) {
    return stored == SampleType::UInt8 || stored == SampleType::UInt16 ? stored : SampleType::Float;
}

std::string Description(const ImageMetadata& metadata) {
    std::string text = "velorin render of " + metadata.scene;
    if (!metadata.frame.empty()) text += ", frame " + metadata.frame;
    return text + " (time " + std::to_string(metadata.time) + " ticks)";
}

std::vector<ImageAttribute> Attributes(const ImageEncoding& encoding) {
    std::vector<ImageAttribute> attributes;
    // The samples are already what the file holds; no reader should convert them again. (The
    // library's TIFF writer makes a file it cannot read back when told the colour space.)
    if (encoding.format != ImageFormat::TIFF)
        attributes.push_back({"oiio:ColorSpace", IsFloat(encoding) ? "Linear" : "sRGB"});
    if (encoding.alpha && !IsFloat(encoding)) attributes.push_back({"oiio:UnassociatedAlpha", 1});
    if (encoding.format == ImageFormat::PNG) {
        // Level 4 with the Sub filter alone (libpng's PNG_FILTER_SUB) compresses a render
        // about as well as the library's default, level 6 trying every filter on every row
        // (files 3 % larger), in a third of the time: the compression runs on one core after
        // the render, and was a tenth of a 4-thread run of the demo at 1920 x 1440.
        attributes.push_back({"png:compressionLevel", 4});
        attributes.push_back({"png:filter", 0x10});
    }
    if (encoding.format == ImageFormat::JPEG) {
        // Renders have sharp colour edges, which halved chroma would smear.
        attributes.push_back({"Compression", "jpeg:95"});
        attributes.push_back({"jpeg:subsampling", "4:4:4"});
    }
    attributes.push_back({"Software", "velorin " + std::string(ProgramVersion())});
    attributes.push_back({"ImageDescription", Description(encoding.metadata)});
    attributes.push_back({"DocumentName", encoding.metadata.scene});
    attributes.push_back({"velorin:Scene", encoding.metadata.scene});
    if (!encoding.metadata.frame.empty())
        attributes.push_back({"velorin:Frame", encoding.metadata.frame});
    attributes.push_back({"velorin:Time", std::to_string(encoding.metadata.time)});
    return attributes;
}

} // namespace

const char* FormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::EXR:
        return "OpenEXR";
    case ImageFormat::TIFF:
        return "TIFF";
    case ImageFormat::JPEG:
        return "JPEG";
    case ImageFormat::PNG:
        break;
    }
    return "PNG";
}

ImageFormat FormatForPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                ? std::string()
                                : Lower(path.substr(dot));
    for (const FormatEntry& entry : EXTENSIONS)
        if (extension == entry.extension) return entry.format;
    std::string known;
    for (std::size_t i = 0; i < std::size(EXTENSIONS); ++i)
        known += (i == 0                           ? ""
                  : i + 1 == std::size(EXTENSIONS) ? " or "
                                                   : ", ") +
                 std::string(EXTENSIONS[i].extension);
    throw AppError(path, (extension.empty() ? std::string("no image format extension")
                                            : "unknown image format \"" + extension + "\"") +
                             " (expected " + known + ")");
}

std::vector<int> BitDepths(ImageFormat format) {
    switch (format) {
    case ImageFormat::EXR:
        return {16, 32};
    case ImageFormat::TIFF:
        return {8, 16, 32};
    case ImageFormat::JPEG:
        return {8};
    case ImageFormat::PNG:
        break;
    }
    return {8, 16};
}

void CheckEncoding(const ImageEncoding& encoding, const std::string& name) {
    std::vector<int> depths = BitDepths(encoding.format);
    if (encoding.bitDepth != 0 &&
        std::find(depths.begin(), depths.end(), encoding.bitDepth) == depths.end())
        throw AppError(name, std::string(FormatName(encoding.format)) + " takes a bit depth of " +
                                 DepthList(encoding.format) + ", not " +
                                 std::to_string(encoding.bitDepth));
    if (encoding.alpha && encoding.format == ImageFormat::JPEG)
        throw AppError(name, "JPEG has no alpha channel (expected .png, .exr or .tif for --alpha)");
}

double LinearToSrgb(float linear) {
    return SrgbCurve(linear);
}

unsigned char LinearToSrgb8(float linear) {
    return Srgb8Code(Srgb8ThresholdTable(), linear);
}

float SrgbToLinear(unsigned char code) {
    return SrgbFractionToLinear(static_cast<float>(code) / 255.0f);
}

float SrgbFractionToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Image ImageFromSrgb8(const ViewportImage& picture) {
    Image image(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            DWORD rgb = picture.Pixel(x, y);
            image.SetPixel(x, y,
                           {SrgbToLinear(static_cast<unsigned char>(rgb >> 16)),
                            SrgbToLinear(static_cast<unsigned char>(rgb >> 8)),
                            SrgbToLinear(static_cast<unsigned char>(rgb))});
        }
    return image;
}

ImageFileRequest FileRequest(const Image& image, const ImageEncoding& encoding,
                             const std::string& name) {
    CheckEncoding(encoding, name);
    if (image.Width() == 0 || image.Height() == 0)
        throw AppError(name, "cannot write an empty image");
    if (encoding.alpha && !image.HasAlpha())
        throw AppError(name, "cannot write alpha: the image has none");
    ImageFileRequest request;
    request.writerName = WriterName(encoding.format);
    request.width = image.Width();
    request.height = image.Height();
    request.channels = encoding.alpha ? 4 : 3;
    request.stored = StoredType(encoding);
    request.given = GivenType(request.stored);
    request.attributes = Attributes(encoding);
    return request;
}

FileSamples::FileSamples(const Image& image, const ImageEncoding& encoding)
    : image(image), alpha(encoding.alpha), type(GivenType(StoredType(encoding))),
      rowSize((alpha ? 4u : 3u) * std::size_t(image.Width())) {
    const std::size_t count = rowSize * std::size_t(image.Height());
    if (type == SampleType::UInt8)
        codes8.resize(count);
    else if (type == SampleType::UInt16)
        codes16.resize(count);
    else
        linear.resize(count);
}

void FileSamples::ConvertRows(int begin, int end) {
    const std::size_t first = std::size_t(begin) * rowSize;
    if (type == SampleType::UInt8)
        SrgbRows(image, alpha, begin, end, codes8.data() + first);
    else if (type == SampleType::UInt16)
        SrgbRows(image, alpha, begin, end, codes16.data() + first);
    else
        LinearRows(image, alpha, begin, end, linear.data() + first);
}

const void* FileSamples::Row(int y) const {
    const std::size_t first = std::size_t(y) * rowSize;
    if (type == SampleType::UInt8) return codes8.data() + first;
    if (type == SampleType::UInt16) return codes16.data() + first;
    return linear.data() + first;
}

std::vector<unsigned char> EncodeImage(const Image& image, const ImageEncoding& encoding,
                                       const std::string& name) {
    BandedImageFile file(image, encoding, name);
    // The conversion costs as much as the file's compression, and would otherwise run on one
    // core after the render used them all.
    ParallelFor(
        encoding.threads, std::size_t(image.Height()),
        [&](std::size_t begin, std::size_t end, int) { file.RowsDone(int(begin), int(end)); });
    return file.Finish();
}

void WriteImage(const Image& image, const ImageEncoding& encoding, const std::string& path) {
    WriteFileAtomically(path, EncodeImage(image, encoding, path));
}
