// An image's file written band by band while the image is made gives the bytes of the file
// encoded with every row at hand, for every format, bit depth and alpha, whatever the bands and
// their order and however many threads hand them in; a failure of the image library names the file.
#include "app/base/app_error.h"
#include "app/image/banded_image_file.h"
#include "app/image/image_codec.h"
#include "app/image/image_file.h"
#include "tests/app/undated_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sides that no band height used here divides, and wider than high so that a swap shows.
constexpr int WIDTH = 37;
constexpr int HEIGHT = 45;

/// Colours that change from pixel to pixel (light above 1 and below 0 among them, which the
/// files clamp or keep), and a coverage that does too.
Image TestImage(bool alpha) {
    Image image(WIDTH, HEIGHT, alpha);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-0.1f, 1.4f), coverage(0.0f, 1.0f);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            float a = alpha ? coverage(random) : 1.0f;
            image.SetPixel(x, y, Color(value(random), value(random), value(random)) * a);
            if (alpha) image.SetAlpha(x, y, a);
        }
    return image;
}

struct EncodingCase {
    const char* name;
    ImageFormat format;
    int bitDepth;
    bool alpha;
};

std::ostream& operator<<(std::ostream& os, const EncodingCase& c) {
    return os << c.name;
}

const EncodingCase ENCODINGS[] = {
    {"Png8", ImageFormat::PNG, 8, false},       {"Png8Alpha", ImageFormat::PNG, 8, true},
    {"Png16", ImageFormat::PNG, 16, false},     {"Png16Alpha", ImageFormat::PNG, 16, true},
    {"ExrHalf", ImageFormat::EXR, 16, false},   {"ExrFloatAlpha", ImageFormat::EXR, 32, true},
    {"Tiff8Alpha", ImageFormat::TIFF, 8, true}, {"Tiff16", ImageFormat::TIFF, 16, false},
    {"TiffFloat", ImageFormat::TIFF, 32, true}, {"Jpeg", ImageFormat::JPEG, 8, false},
};

enum class Order { TopFirst, BottomFirst, Shuffled };

/// How the rows come in: bands of `bandHeight` rows, handed in in `order` by `threads`
/// threads, each taking the next band of the order in turn.
struct Delivery {
    const char* name;
    int bandHeight;
    Order order;
    int threads;
};

const Delivery DELIVERIES[] = {
    {"WholeImage", HEIGHT, Order::TopFirst, 1},    {"RowByRow", 1, Order::TopFirst, 1},
    {"SevenRows", 7, Order::TopFirst, 1},          {"SixteenRowsShuffled", 16, Order::Shuffled, 1},
    {"BottomFirst", 5, Order::BottomFirst, 1},     {"FourThreadsThreeRows", 3, Order::Shuffled, 4},
    {"EightThreadsOneRow", 1, Order::TopFirst, 8},
};

/// The bands of `delivery`, as the row each starts at, in the order they are handed in.
std::vector<int> BandOrder(const Delivery& delivery) {
    std::vector<int> starts;
    for (int y = 0; y < HEIGHT; y += delivery.bandHeight) starts.push_back(y);
    if (delivery.order == Order::Shuffled)
        std::shuffle(starts.begin(), starts.end(), std::mt19937(11));
    if (delivery.order == Order::BottomFirst) std::reverse(starts.begin(), starts.end());
    return starts;
}

std::string Text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string WrittenInBands(const Image& image, const ImageEncoding& encoding,
                           const Delivery& delivery) {
    BandedImageFile file(image, encoding, "banded");
    const std::vector<int> starts = BandOrder(delivery);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < starts.size(); i = next++)
            file.RowsDone(starts[i], std::min(starts[i] + delivery.bandHeight, HEIGHT));
    };
    std::vector<std::thread> others;
    for (int t = 1; t < delivery.threads; ++t) others.emplace_back(work);
    work();
    for (std::thread& t : others) t.join();
    return Undated(Text(file.Finish()));
}

class BandedImageFileTest : public ::testing::TestWithParam<EncodingCase> {
protected:
    void SetUp() override {
        // Loaded before the rows come, so that they are encoded as they come, not at the end.
        ASSERT_NE(&GetImageCodec("test"), nullptr);
        ASSERT_NE(LoadedImageCodec(), nullptr);
    }
};

TEST_P(BandedImageFileTest, GivesTheBytesOfTheWholeImagesFileHoweverTheRowsCome) {
    const EncodingCase& c = GetParam();
    ImageEncoding encoding;
    encoding.format = c.format;
    encoding.bitDepth = c.bitDepth;
    encoding.alpha = c.alpha;
    encoding.metadata = {"shot.json", "12", 1920};
    const Image image = TestImage(c.alpha);
    const std::string whole = Undated(Text(EncodeImage(image, encoding, "whole")));
    ASSERT_GT(whole.size(), 100u);
    for (const Delivery& delivery : DELIVERIES)
        EXPECT_TRUE(WrittenInBands(image, encoding, delivery) == whole)
            << c << ", " << delivery.name;
}

INSTANTIATE_TEST_SUITE_P(Encodings, BandedImageFileTest, ::testing::ValuesIn(ENCODINGS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BandedImageFile, RefusesWhatEncodeImageRefusesBeforeAnyRowComes) {
    ImageEncoding alphaJpeg;
    alphaJpeg.format = ImageFormat::JPEG;
    alphaJpeg.alpha = true;
    ImageEncoding alpha;
    alpha.alpha = true;
    struct Case {
        const char* name;
        Image image;
        ImageEncoding encoding;
        const char* says;
    } cases[] = {
        {"Empty", Image(0, 0), ImageEncoding{}, "out.png: cannot write an empty image"},
        {"AlphaOfNone", Image(2, 2), alpha, "out.png: cannot write alpha: the image has none"},
        {"JpegAlpha", Image(2, 2, true), alphaJpeg,
         "out.png: JPEG has no alpha channel (expected .png, .exr or .tif for --alpha)"},
    };
    for (const Case& c : cases) {
        try {
            BandedImageFile file(c.image, c.encoding, "out.png");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), c.says) << c.name;
        }
    }
}

// Wider than libpng's limit of a million columns: the library refuses the file when it is
// started, while the rows come in, and the refusal is told once all are in.
TEST(BandedImageFile, AFailureOfTheLibraryNamesTheFile) {
    ASSERT_NE(&GetImageCodec("test"), nullptr);
    const Image image(1000001, 2);
    BandedImageFile file(image, ImageEncoding{}, "wide.png");
    file.RowsDone(0, 1);
    file.RowsDone(1, 2);
    try {
        file.Finish();
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.File(), "wide.png");
        EXPECT_EQ(std::string(e.what()).rfind("wide.png: cannot encode PNG: ", 0), 0u) << e.what();
    }
}

} // namespace
