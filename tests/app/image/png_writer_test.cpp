// The PNG writer: files read back through OpenImageIO sample for sample across the bands it
// compresses apart, the same bytes on any number of threads, its text entries, its refusals.
#include "app/image/png_writer.h"
#include "tests/app/read_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct PngCase {
    const char* name;
    int width, height, channels;
    SampleType type;
};

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name << " " << c.width << "x" << c.height << "x" << c.channels;
}

// Random codes compress worst; 700 columns of 3 bytes make bands of 124 rows, so the taller
// images cross several band boundaries, and the one-row image is a single band.
const PngCase PNG_CASES[] = {
    {"Rgb8", 700, 400, 3, SampleType::UInt8},   {"Rgba8", 700, 300, 4, SampleType::UInt8},
    {"Rgb16", 300, 500, 3, SampleType::UInt16}, {"Rgba16", 257, 333, 4, SampleType::UInt16},
    {"OneRow", 5000, 1, 3, SampleType::UInt8},  {"OnePixel", 1, 1, 4, SampleType::UInt16},
};

/// Random codes for a case, with the request that points at them.
struct PngFixture {
    std::vector<std::uint8_t> codes8;
    std::vector<std::uint16_t> codes16;
    ImageFileRequest request;

    explicit PngFixture(const PngCase& c) {
        std::mt19937 random(7);
        const std::size_t count =
            std::size_t(c.width) * std::size_t(c.height) * std::size_t(c.channels);
        request.writerName = "image.png";
        request.width = c.width;
        request.height = c.height;
        request.channels = c.channels;
        request.stored = request.given = c.type;
        if (c.type == SampleType::UInt8) {
            for (std::size_t i = 0; i < count; ++i) codes8.push_back(std::uint8_t(random()));
            request.samples = codes8.data();
        } else {
            for (std::size_t i = 0; i < count; ++i) codes16.push_back(std::uint16_t(random()));
            request.samples = codes16.data();
        }
    }

    int Code(std::size_t i) const { return codes8.empty() ? codes16[i] : codes8[i]; }
};

std::string Encoded(const ImageFileRequest& request, int threads) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_TRUE(EncodePng(request, threads, bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

class PngWriter : public testing::TestWithParam<PngCase> {};

TEST_P(PngWriter, ReadsBackSampleForSample) {
    const PngCase& c = GetParam();
    PngFixture fixture(c);
    ReadImage read = ReadImageBytes(Encoded(fixture.request, 4), "image.png");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.Width(), c.width);
    ASSERT_EQ(read.Height(), c.height);
    ASSERT_EQ(read.Channels(), c.channels);
    EXPECT_EQ(read.spec.format,
              c.type == SampleType::UInt8 ? OIIO::TypeDesc::UINT8 : OIIO::TypeDesc::UINT16);
    std::size_t i = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            for (int ch = 0; ch < c.channels; ++ch, ++i)
                ASSERT_EQ(read.Code(x, y, ch), fixture.Code(i))
                    << c.name << " at (" << x << ", " << y << ") channel " << ch;
}

TEST_P(PngWriter, WritesTheSameBytesOnAnyNumberOfThreads) {
    PngFixture fixture(GetParam());
    const std::string one = Encoded(fixture.request, 1);
    EXPECT_EQ(Encoded(fixture.request, 3), one);
    EXPECT_EQ(Encoded(fixture.request, 8), one);
}

INSTANTIATE_TEST_SUITE_P(Cases, PngWriter, testing::ValuesIn(PNG_CASES),
                         [](const testing::TestParamInfo<PngCase>& info) {
                             return info.param.name;
                         });

TEST(PngWriterText, ReadsBackUnderTheLibrarysNames) {
    PngFixture fixture({"Small", 4, 3, 3, SampleType::UInt8});
    // A path in UTF-8 that Latin-1 text could not hold.
    const std::string scene = "scènes/伝統/shot.json";
    fixture.request.attributes = {{"oiio:ColorSpace", "sRGB"},
                                  {"oiio:UnassociatedAlpha", 1},
                                  {"ImageDescription", "a render"},
                                  {"DocumentName", scene},
                                  {"velorin:Scene", scene}};
    ReadImage read = ReadImageBytes(Encoded(fixture.request, 1), "image.png");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.Attribute("oiio:ColorSpace"), "sRGB");
    EXPECT_EQ(read.Attribute("ImageDescription"), "a render");
    EXPECT_EQ(read.Attribute("DocumentName"), scene);
    EXPECT_EQ(read.Attribute("velorin:Scene"), scene);
}

TEST(PngWriterRequest, RefusesWhatAPngCannotHold) {
    PngFixture fixture({"Small", 4, 3, 3, SampleType::UInt8});
    struct Case {
        const char* name;
        ImageFileRequest request;
    } cases[] = {{"FloatSamples", fixture.request},
                 {"TwoChannels", fixture.request},
                 {"GivenAsOtherType", fixture.request},
                 {"NoRows", fixture.request},
                 {"MillionAndOneRows", fixture.request}};
    cases[0].request.stored = cases[0].request.given = SampleType::Float;
    cases[1].request.channels = 2;
    cases[2].request.given = SampleType::UInt16;
    cases[3].request.height = 0;
    cases[4].request.height = 1000001;
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(EncodePng(c.request, 1, bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

} // namespace
