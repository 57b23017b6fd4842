#include "app/image/texture_file.h"

#include "app/base/app_error.h"
#include "app/image/image_codec.h"
#include "app/image/image_file.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

/// An 8-bit code as a fraction is a whole number of 16-bit steps (code × 257), so one table
/// of the 16-bit codes serves both.
constexpr int STEPS = 65535;

const std::array<float, STEPS + 1>& LinearOfCode() {
    static const auto table = [] {
        auto values = std::make_unique<std::array<float, STEPS + 1>>();
        for (int code = 0; code <= STEPS; ++code)
            (*values)[static_cast<std::size_t>(code)] =
                SrgbFractionToLinear(static_cast<float>(code) / STEPS);
        return values;
    }();
    return *table;
}

float SrgbSampleToLinear(float fraction) {
    if (!(fraction > 0.0f)) return 0.0f;
    if (fraction >= 1.0f) return 1.0f;
    return LinearOfCode()[static_cast<std::size_t>(std::lround(fraction * STEPS))];
}

/// Why `path` cannot be opened as a file of samples, or "" when it can.
std::string FileProblem(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return "no such file";
    if (error) return error.message();
    if (status.type() == std::filesystem::file_type::directory) return "a folder, not a file";
    // A pipe or a device would be read until it ends, if it ever does.
    if (status.type() != std::filesystem::file_type::regular) return "not a regular file";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return ErrnoText(errno);
    std::fclose(file);
    return {};
}

/// The file's samples as linear-light RGBA premultiplied by alpha.
void ToLinearRgba(const DecodedImageFile& file, BitmapImage& image) {
    image.width = file.width;
    image.height = file.height;
    const std::size_t pixels =
        static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height);
    image.rgba.assign(pixels * 4, 0.0f);
    const auto channels = static_cast<std::size_t>(file.channels);
    const bool grey = file.channels - (file.alphaChannel >= 0 ? 1 : 0) < 3;
    for (std::size_t i = 0; i < pixels; ++i) {
        const float* in = &file.samples[i * channels];
        float* out = &image.rgba[i * 4];
        // A float file may hold what is no number, which would spread through every blend.
        auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
        const float alpha = file.alphaChannel >= 0 ? finite(in[file.alphaChannel]) : 1.0f;
        for (int c = 0; c < 3; ++c) {
            const float stored = finite(in[grey ? 0 : c]);
            // Integer files store unassociated sRGB; float files premultiplied linear light.
            out[c] = file.integer ? SrgbSampleToLinear(stored) * alpha : stored;
        }
        out[3] = alpha;
    }
}

} // namespace

bool DecodeTextureFile(const std::string& path, BitmapImage& image, std::string& error) {
    error = FileProblem(path);
    if (!error.empty()) return false;
    DecodedImageFile file;
    try {
        if (!GetImageCodec(path).decode(path, BITMAP_MAX_SIDE, BITMAP_MAX_PIXELS, file, error))
            return false;
    } catch (const AppError& failure) {
        error = failure.Message();
        return false;
    }
    ToLinearRgba(file, image);
    return true;
}

void InstallTextureDecoder() {
    SetBitmapDecoder(DecodeTextureFile);
}
