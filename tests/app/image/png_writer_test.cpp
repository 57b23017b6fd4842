#include "app/base/app_error.h"
#include "app/image/png_writer.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <png.h>
#include <vector>

namespace {

// What libpng's own reader finds in a file.
struct DecodedPng {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    bool hasSrgb = false;
    int srgbIntent = -1;
    std::vector<unsigned char> samples; // row by row, 3 per pixel
};

// Only plain values live in this frame, so libpng's longjmp on a bad file skips no cleanup.
bool ReadInto(png_structp png, png_infop info, std::FILE* file, DecodedPng* out, png_bytepp rows,
              std::size_t rowCount) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->bitDepth = png_get_bit_depth(png, info);
    out->colorType = png_get_color_type(png, info);
    out->hasSrgb = png_get_sRGB(png, info, &out->srgbIntent) != 0;
    if (out->height != rowCount || png_get_rowbytes(png, info) != out->width * 3) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

DecodedPng ReadPng(const std::string& path, std::size_t width, std::size_t height) {
    DecodedPng out;
    out.samples.resize(width * height * 3);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y) rows[y] = out.samples.data() + y * width * 3;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    out.ok = ReadInto(png, info, file, &out, rows.data(), height);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return out;
}

// Expected codes from the sRGB curve: 12.92 c below 0.0031308, else 1.055 c^(1/2.4) - 0.055;
// then times 255, rounded. 0.2140 encodes to 127.49 and rounds down; 0.2159 is the linear value
// of code 128 (128/255 decoded).
struct SrgbCase {
    float linear;
    int code;
};

const SrgbCase SRGB_CASES[] = {
    {0.0f, 0},
    {1.0f, 255},
    {0.5f, 188},
    {0.2140f, 127},
    {0.2159f, 128},
    {0.002f, 7},
    {0.0031308f, 10},
    {0.8f, 231},
    {-0.5f, 0},
    {7.0f, 255},
    {std::numeric_limits<float>::infinity(), 255},
    {std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(LinearToSrgb8, FollowsTheSrgbCurveWithClampAndRounding) {
    for (const SrgbCase& c : SRGB_CASES)
        EXPECT_EQ(LinearToSrgb8(c.linear), c.code) << "linear " << c.linear;
}

TEST(WritePng, RoundTripsThroughLibpngAsEightBitSrgb) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // One case per pixel of a wide image, each channel offset so channels cannot be swapped.
    const int count = static_cast<int>(std::size(SRGB_CASES));
    Image image(count, 2);
    for (int x = 0; x < count; ++x) {
        float v = SRGB_CASES[x].linear;
        image.SetPixel(x, 0, Color(v, 0.0f, 1.0f));
        image.SetPixel(x, 1, Color(0.0f, v, 0.5f));
    }
    const std::string path = folder.Path("image.png");
    WritePng(image, path);

    DecodedPng png = ReadPng(path, static_cast<std::size_t>(count), 2);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, static_cast<png_uint_32>(count));
    EXPECT_EQ(png.height, 2u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_TRUE(png.hasSrgb);
    EXPECT_EQ(png.srgbIntent, PNG_sRGB_INTENT_PERCEPTUAL);
    const std::size_t rowBytes = static_cast<std::size_t>(count) * 3;
    for (int x = 0; x < count; ++x) {
        const unsigned char* top = &png.samples[static_cast<std::size_t>(x) * 3];
        const unsigned char* bottom = top + rowBytes;
        SCOPED_TRACE(::testing::Message() << "linear " << SRGB_CASES[x].linear);
        EXPECT_EQ(top[0], SRGB_CASES[x].code);
        EXPECT_EQ(top[1], 0);
        EXPECT_EQ(top[2], 255);
        EXPECT_EQ(bottom[0], 0);
        EXPECT_EQ(bottom[1], SRGB_CASES[x].code);
        EXPECT_EQ(bottom[2], 188);
    }
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"image.png"});
}

TEST(WritePng, RefusesWhatLibpngCannotEncodeWithoutLeavingAFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // Wider than libpng's default limit of a million columns: libpng itself reports the
    // error, which must come back as a message rather than a jump through our frames.
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"Empty", 0, 0}, {"NoRows", 5, 0}, {"BeyondLibpngLimit", 1000001, 1}};
    for (const Case& c : cases) {
        const std::string path = folder.Path(std::string(c.name) + ".png");
        try {
            WritePng(Image(c.width, c.height), path);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.File(), path) << c.name;
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(WritePng, UnwritableTargetIsAnErrorNamingTheFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.Path("missing/image.png");
    try {
        WritePng(Image(2, 2), path);
        FAIL() << "no error for " << path;
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": cannot create the file: " + ErrnoText(ENOENT));
    }
}

} // namespace
