// Image files through OpenImageIO: each format and bit depth read back by OpenImageIO itself and
// compared sample by sample, alpha kept apart from colour in integer files and premultiplied in
// float ones, the render's metadata, and the refusals.
#include "app/base/app_error.h"
#include "app/image/image_file.h"
#include "tests/app/read_image.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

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

// The code LinearToSrgb rounds to, which the 8-bit files store.
int CurveCode(float linear) {
    return static_cast<int>(std::fmin(std::floor(LinearToSrgb(linear) * 255.0 + 0.5), 255.0));
}

TEST(LinearToSrgb8, GivesTheCurvesCodeOnEveryFloatAroundEachStep) {
    // Around the linear value where code k begins (the curve's inverse at k - 0.5), every
    // float within 512 steps of the float grid, where a threshold one float off would show.
    for (int k = 1; k < 256; ++k) {
        double s = (k - 0.5) / 255.0;
        double start = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        std::uint32_t centre = std::bit_cast<std::uint32_t>(static_cast<float>(start));
        for (std::uint32_t bits = centre - 512; bits <= centre + 512; ++bits) {
            float v = std::bit_cast<float>(bits);
            ASSERT_EQ(LinearToSrgb8(v), CurveCode(v)) << "code " << k << ", linear " << v;
        }
    }
}

TEST(LinearToSrgb8, GivesTheCurvesCodeAcrossZeroToOne) {
    const std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
    for (std::uint32_t bits = 0; bits <= one; bits += 4099) {
        float v = std::bit_cast<float>(bits);
        ASSERT_EQ(LinearToSrgb8(v), CurveCode(v)) << "linear " << v;
    }
    EXPECT_EQ(LinearToSrgb8(std::nextafter(1.0f, 0.0f)), CurveCode(std::nextafter(1.0f, 0.0f)));
}

TEST(SrgbToLinear, GivesEveryCodeBackThroughLinearToSrgb8) {
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<unsigned char>(code);
        EXPECT_EQ(LinearToSrgb8(SrgbToLinear(c)), c) << code;
    }
    EXPECT_EQ(SrgbToLinear(0), 0.0f);
    EXPECT_EQ(SrgbToLinear(255), 1.0f);
}

TEST(ImageFromSrgb8, KeepsEachPixelsChannelsInPlace) {
    ViewportImage picture;
    picture.width = 2;
    picture.height = 1;
    picture.rgb = {255, 128, 0, 1, 2, 3};
    Image image = ImageFromSrgb8(picture);
    ASSERT_EQ(image.Width(), 2);
    ASSERT_EQ(image.Height(), 1);
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_EQ(LinearToSrgb8(image.GetPixel(0, 0).r), 255);
    EXPECT_EQ(LinearToSrgb8(image.GetPixel(0, 0).g), 128);
    EXPECT_EQ(LinearToSrgb8(image.GetPixel(0, 0).b), 0);
    EXPECT_EQ(LinearToSrgb8(image.GetPixel(1, 0).r), 1);
    EXPECT_EQ(LinearToSrgb8(image.GetPixel(1, 0).b), 3);
}

/// Pixel x of row 0 holds linear value `values[x]` in red, 0 in green and 1 in blue (so that
/// channels cannot be swapped unseen); row 1 holds it in green over 0.5 blue. With alpha, the
/// colour is premultiplied by a coverage that falls from 1 across the row.
const float VALUES[] = {0.0f, 1.0f, 0.5f, 0.2140f, 0.002f, 0.8f};
constexpr int COUNT = static_cast<int>(std::size(VALUES));

float Coverage(int x) {
    return 1.0f - static_cast<float>(x) / (2 * COUNT); // 1 down to above 0.5, exact in binary
}

Color Unpremultiplied(int x, int y) {
    return y == 0 ? Color(VALUES[x], 0.0f, 1.0f) : Color(0.0f, VALUES[x], 0.5f);
}

Image TestImage(bool alpha) {
    Image image(COUNT, 2, alpha);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < COUNT; ++x) {
            float a = alpha ? Coverage(x) : 1.0f;
            image.SetPixel(x, y, Unpremultiplied(x, y) * a);
            if (alpha) image.SetAlpha(x, y, a);
        }
    return image;
}

struct FormatCase {
    const char* name;
    const char* file;
    int bitDepth; // 0 for the format's default
    bool alpha;
    const char* readerFormat;
    OIIO::TypeDesc stored;
    /// Largest difference in codes allowed (JPEG is lossy); float files compare in linear.
    double tolerance;
};

std::ostream& operator<<(std::ostream& os, const FormatCase& c) {
    return os << c.name;
}

class ImageFileFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ImageFileFormat, ReadsBackAsWritten) {
    const FormatCase& c = GetParam();
    ImageEncoding encoding;
    encoding.format = FormatForPath(c.file);
    encoding.bitDepth = c.bitDepth;
    encoding.alpha = c.alpha;
    encoding.metadata = {"shot.json", "12", 1920};
    std::vector<unsigned char> bytes = EncodeImage(TestImage(c.alpha), encoding, c.file);

    ReadImage read = ReadImageBytes(std::string(bytes.begin(), bytes.end()), c.file);
    ASSERT_TRUE(read.ok) << read;
    EXPECT_EQ(read.format, c.readerFormat);
    EXPECT_EQ(read.layout.format, c.stored) << read;
    ASSERT_EQ(read.Width(), COUNT);
    ASSERT_EQ(read.Height(), 2);
    ASSERT_EQ(read.Channels(), c.alpha ? 4 : 3);
    EXPECT_EQ(read.Attribute("ImageDescription"),
              "velorin render of shot.json, frame 12 (time 1920 ticks)");

    const bool linear = c.stored == OIIO::TypeDesc::HALF || c.stored == OIIO::TypeDesc::FLOAT;
    const double top = c.stored == OIIO::TypeDesc::UINT16 ? 65535.0 : 255.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < COUNT; ++x) {
            SCOPED_TRACE(::testing::Message() << "pixel " << x << ", " << y);
            Color colour = Unpremultiplied(x, y);
            float a = c.alpha ? Coverage(x) : 1.0f;
            const float channels[] = {colour.r, colour.g, colour.b};
            for (int ch = 0; ch < 3; ++ch) {
                float expected = channels[ch];
                if (linear) {
                    // Premultiplied linear light; half keeps 11 significant bits.
                    EXPECT_NEAR(read.Sample(x, y, ch), expected * a, expected * a / 1024.0f);
                } else {
                    double code = std::floor(LinearToSrgb(expected) * top + 0.5);
                    EXPECT_NEAR(read.Sample(x, y, ch) * top, code, c.tolerance) << "channel " << ch;
                }
            }
            if (c.alpha) {
                EXPECT_NEAR(read.Sample(x, y, 3), a, linear ? 0.0 : 0.5 / top) << "alpha";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageFileFormat,
    ::testing::Values(
        FormatCase{"Png8", "a.png", 0, false, "png", OIIO::TypeDesc::UINT8, 0.01},
        FormatCase{"Png16Alpha", "a.PNG", 16, true, "png", OIIO::TypeDesc::UINT16, 0.01},
        FormatCase{"Png8Alpha", "a.png", 8, true, "png", OIIO::TypeDesc::UINT8, 0.01},
        FormatCase{"ExrHalf", "a.exr", 0, false, "openexr", OIIO::TypeDesc::HALF, 0},
        FormatCase{"ExrFloatAlpha", "a.exr", 32, true, "openexr", OIIO::TypeDesc::FLOAT, 0},
        FormatCase{"Tiff8", "a.tif", 0, false, "tiff", OIIO::TypeDesc::UINT8, 0.01},
        FormatCase{"Tiff16Alpha", "a.tiff", 16, true, "tiff", OIIO::TypeDesc::UINT16, 0.01},
        FormatCase{"TiffFloat", "a.tif", 32, false, "tiff", OIIO::TypeDesc::FLOAT, 0},
        FormatCase{"Jpeg", "a.jpg", 0, false, "jpeg", OIIO::TypeDesc::UINT8, 10},
        FormatCase{"JpegLong", "a.jpeg", 8, false, "jpeg", OIIO::TypeDesc::UINT8, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFile, FloatFilesKeepLightAboveOne) {
    Image image(1, 1);
    image.SetPixel(0, 0, Color(4.0f, 0.25f, 100.0f));
    ImageEncoding encoding;
    encoding.format = ImageFormat::EXR;
    encoding.bitDepth = 32;
    std::vector<unsigned char> bytes = EncodeImage(image, encoding, "hdr.exr");
    ReadImage read = ReadImageBytes(std::string(bytes.begin(), bytes.end()), "hdr.exr");
    ASSERT_TRUE(read.ok) << read;
    EXPECT_EQ(read.Sample(0, 0, 0), 4.0f);
    EXPECT_EQ(read.Sample(0, 0, 1), 0.25f);
    EXPECT_EQ(read.Sample(0, 0, 2), 100.0f);
}

TEST(ImageFile, MetadataNamesTheSceneAndFrameWhereTheFormatKeepsThem) {
    for (const char* file : {"m.png", "m.exr"}) {
        ImageEncoding encoding;
        encoding.format = FormatForPath(file);
        encoding.metadata = {"scenes/shot.json", "12.5", 2000};
        std::vector<unsigned char> bytes = EncodeImage(Image(2, 2), encoding, file);
        ReadImage read = ReadImageBytes(std::string(bytes.begin(), bytes.end()), file);
        ASSERT_TRUE(read.ok) << read;
        EXPECT_EQ(read.Attribute("velorin:Scene"), "scenes/shot.json") << file;
        EXPECT_EQ(read.Attribute("velorin:Frame"), "12.5") << file;
        EXPECT_EQ(read.Attribute("velorin:Time"), "2000") << file;
        EXPECT_EQ(read.Attribute("Software").rfind("velorin ", 0), 0u) << file;
    }
}

TEST(ImageFile, PngSaysItsSamplesAreSrgb) {
    ImageEncoding encoding;
    std::vector<unsigned char> bytes = EncodeImage(Image(2, 2), encoding, "s.png");
    // The sRGB chunk, which tells readers how to show the codes.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("sRGB"), std::string::npos);
}

struct PathCase {
    const char* path;
    ImageFormat format;
};

TEST(FormatForPath, TakesTheKnownExtensionsInAnyCase) {
    for (PathCase c :
         {PathCase{"a.png", ImageFormat::PNG}, PathCase{"dir.x/b.EXR", ImageFormat::EXR},
          PathCase{"c.tif", ImageFormat::TIFF}, PathCase{"c.Tiff", ImageFormat::TIFF},
          PathCase{"d.jpg", ImageFormat::JPEG}, PathCase{"d.jpeg", ImageFormat::JPEG},
          PathCase{"out.####.png", ImageFormat::PNG}})
        EXPECT_EQ(FormatForPath(c.path), c.format) << c.path;
}

TEST(FormatForPath, RefusesAnUnknownExtensionOrNone) {
    struct Case {
        const char* path;
        const char* says;
    } cases[] = {
        {"out.jpe", "out.jpe: unknown image format \".jpe\" (expected .png, .exr, .tif, .tiff, "
                    ".jpg or .jpeg)"},
        {"out", "out: no image format extension (expected .png, .exr, .tif, .tiff, .jpg or "
                ".jpeg)"},
        {"dir.png/out", "dir.png/out: no image format extension (expected .png, .exr, .tif, "
                        ".tiff, .jpg or .jpeg)"},
    };
    for (const Case& c : cases) {
        try {
            FormatForPath(c.path);
            ADD_FAILURE() << c.path << ": no error";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), c.says);
        }
    }
}

TEST(CheckEncoding, RefusesWhatTheFormatCannotStore) {
    struct Case {
        ImageFormat format;
        int bitDepth;
        bool alpha;
        const char* says; // empty when accepted
    } cases[] = {
        {ImageFormat::PNG, 32, false, "o: PNG takes a bit depth of 8 or 16, not 32"},
        {ImageFormat::EXR, 8, false, "o: OpenEXR takes a bit depth of 16 or 32, not 8"},
        {ImageFormat::JPEG, 16, false, "o: JPEG takes a bit depth of 8, not 16"},
        {ImageFormat::TIFF, 12, false, "o: TIFF takes a bit depth of 8, 16 or 32, not 12"},
        {ImageFormat::JPEG, 0, true,
         "o: JPEG has no alpha channel (expected .png, .exr or .tif for --alpha)"},
        {ImageFormat::TIFF, 32, true, ""},
        {ImageFormat::PNG, 0, true, ""},
    };
    for (const Case& c : cases) {
        ImageEncoding encoding;
        encoding.format = c.format;
        encoding.bitDepth = c.bitDepth;
        encoding.alpha = c.alpha;
        std::string says;
        try {
            CheckEncoding(encoding, "o");
        } catch (const AppError& e) {
            says = e.what();
        }
        EXPECT_EQ(says, c.says);
    }
}

TEST(WriteImage, RefusesWhatCannotBeEncodedWithoutLeavingAFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // Wider than libpng's limit of a million columns: the library's own error must come back
    // as a message.
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"Empty", 0, 0}, {"NoRows", 5, 0}, {"BeyondLibpngLimit", 1000001, 1}};
    for (const Case& c : cases) {
        const std::string path = folder.Path(std::string(c.name) + ".png");
        try {
            WriteImage(Image(c.width, c.height), ImageEncoding{}, path);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.File(), path) << c.name;
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(WriteImage, UnwritableTargetIsAnErrorNamingTheFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.Path("missing/image.png");
    try {
        WriteImage(Image(2, 2), ImageEncoding{}, path);
        FAIL() << "no error for " << path;
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": cannot create the file: " + ErrnoText(ENOENT));
    }
}

} // namespace
