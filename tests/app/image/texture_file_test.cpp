// Image files read as textures through OpenImageIO: small files written here, read back as
// linear light with alpha premultiplied (integer files from sRGB codes, float files as they
// are), and the files refused, each with its reason.
#include "app/image/image_file.h"
#include "app/image/texture_file.h"
#include "tests/app/temp_folder.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

/// Writes `samples` (row by row, `channels` a pixel, in `type`) to `path` through OIIO.
template <class T>
void WriteImage(const std::string& path, int width, int height, int channels, OIIO::TypeDesc type,
                const std::vector<T>& samples) {
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << OIIO::geterror();
    OIIO::ImageSpec layout(width, height, channels, type);
    if (channels == 2 || channels == 4) layout.alpha_channel = channels - 1;
    // The samples are as the file is to hold them, colour apart from alpha.
    layout.attribute("oiio:UnassociatedAlpha", 1);
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(type, samples.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

struct Rgba {
    float r, g, b, a;
};

void ExpectTexels(const BitmapImage& image, const std::vector<Rgba>& expected,
                  const std::string& what) {
    ASSERT_EQ(image.rgba.size(), expected.size() * 4) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const float* got = &image.rgba[i * 4];
        const Rgba& want = expected[i];
        // 16-bit codes go through a table of every code, 8-bit ones land on it exactly.
        EXPECT_NEAR(got[0], want.r, 1e-6f) << what << " texel " << i << " red";
        EXPECT_NEAR(got[1], want.g, 1e-6f) << what << " texel " << i << " green";
        EXPECT_NEAR(got[2], want.b, 1e-6f) << what << " texel " << i << " blue";
        EXPECT_NEAR(got[3], want.a, 1e-6f) << what << " texel " << i << " alpha";
    }
}

class TextureFile : public ::testing::Test {
protected:
    BitmapImage Decoded(const std::string& name) {
        BitmapImage image;
        std::string error;
        EXPECT_TRUE(DecodeTextureFile(folder.Path(name), image, error)) << name << ": " << error;
        return image;
    }
    std::string Refusal(const std::string& path) {
        BitmapImage image;
        std::string error;
        EXPECT_FALSE(DecodeTextureFile(path, image, error)) << path;
        EXPECT_TRUE(image.rgba.empty()) << path;
        return error;
    }
    TempFolder folder;
};

float Lin(int code8) {
    return SrgbToLinear(static_cast<unsigned char>(code8));
}

TEST_F(TextureFile, EightBitColourIsSrgbDecodedRowByRowFromTheTop) {
    WriteImage<unsigned char>(folder.Path("rgb.png"), 2, 2, 3, OIIO::TypeDesc::UINT8,
                              {255, 128, 0, 10, 20, 30, 0, 0, 255, 64, 64, 64});
    BitmapImage image = Decoded("rgb.png");
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    ExpectTexels(image,
                 {{1, Lin(128), 0, 1},
                  {Lin(10), Lin(20), Lin(30), 1},
                  {0, 0, 1, 1},
                  {Lin(64), Lin(64), Lin(64), 1}},
                 "rgb.png");
}

TEST_F(TextureFile, UnassociatedAlphaIsAppliedToTheLinearColour) {
    WriteImage<unsigned char>(folder.Path("rgba.png"), 2, 1, 4, OIIO::TypeDesc::UINT8,
                              {200, 100, 50, 128, 255, 255, 255, 0});
    const float a = 128.0f / 255.0f;
    ExpectTexels(Decoded("rgba.png"), {{Lin(200) * a, Lin(100) * a, Lin(50) * a, a}, {0, 0, 0, 0}},
                 "rgba.png");
}

TEST_F(TextureFile, GreyFilesFillAllThreeChannels) {
    WriteImage<unsigned short>(folder.Path("grey16.png"), 2, 1, 1, OIIO::TypeDesc::UINT16,
                               {32768, 65535});
    const float half = SrgbFractionToLinear(32768.0f / 65535.0f);
    ExpectTexels(Decoded("grey16.png"), {{half, half, half, 1}, {1, 1, 1, 1}}, "grey16.png");
    WriteImage<unsigned char>(folder.Path("greyalpha.png"), 1, 1, 2, OIIO::TypeDesc::UINT8,
                              {255, 51});
    ExpectTexels(Decoded("greyalpha.png"), {{0.2f, 0.2f, 0.2f, 0.2f}}, "greyalpha.png");
}

TEST_F(TextureFile, FloatFilesAreLinearAlreadyAndWhatIsNoNumberBecomesZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    WriteImage<float>(folder.Path("light.exr"), 2, 1, 4, OIIO::TypeDesc::FLOAT,
                      {2.5f, 0.25f, 0.0f, 0.5f, nan, inf, 0.125f, 1.0f});
    ExpectTexels(Decoded("light.exr"), {{2.5f, 0.25f, 0.0f, 0.5f}, {0, 0, 0.125f, 1}}, "light.exr");
}

TEST_F(TextureFile, RefusesWhatIsNoImageFileOrTooLargeSayingWhy) {
    EXPECT_EQ(Refusal(folder.Path("absent.png")), "no such file");
    EXPECT_EQ(Refusal(folder.Path("")), "a folder, not a file");
    ASSERT_EQ(::mkfifo(folder.Path("pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(Refusal(folder.Path("pipe.png")), "not a regular file");
    std::ofstream(folder.Path("words.png")) << "no picture here\n";
    EXPECT_NE(Refusal(folder.Path("words.png")), "");
    WriteImage<unsigned char>(folder.Path("wide.png"), BITMAP_MAX_SIDE + 1, 1, 1,
                              OIIO::TypeDesc::UINT8,
                              std::vector<unsigned char>(BITMAP_MAX_SIDE + 1, 9));
    EXPECT_EQ(Refusal(folder.Path("wide.png")),
              "16385 x 1 pixels is larger than an image texture may be (at most 16384 a side "
              "and 67108864 in all)");
    if (::geteuid() != 0) { // the superuser reads any file
        WriteImage<unsigned char>(folder.Path("locked.png"), 1, 1, 1, OIIO::TypeDesc::UINT8, {1});
        ASSERT_EQ(::chmod(folder.Path("locked.png").c_str(), 0), 0);
        EXPECT_EQ(Refusal(folder.Path("locked.png")), "Permission denied");
    }
}

TEST_F(TextureFile, InstalledItIsWhatTheHostsBitmapsReadThrough) {
    WriteImage<unsigned char>(folder.Path("one.png"), 1, 1, 3, OIIO::TypeDesc::UINT8, {0, 255, 0});
    InstallTextureDecoder();
    BitmapImage image;
    std::string error;
    ASSERT_TRUE(DecodeBitmap(folder.Path("one.png"), image, error)) << error;
    ExpectTexels(image, {{0, 1, 0, 1}}, "one.png");
    SetBitmapDecoder(nullptr);
}

} // namespace
