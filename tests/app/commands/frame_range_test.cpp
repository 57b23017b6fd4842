// Frame ranges, fractional frames and numbered output names, as a render farm hands them out.
#include "app/commands/frame_range.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ParseFrameRange, ReadsFirstLastAndStep) {
    struct Case {
        const char* text;
        std::vector<int> frames;
    } cases[] = {
        {"1:3", {1, 2, 3}},       {"5:5", {5}},      {"0:10:5", {0, 5, 10}}, {"0:9:5", {0, 5}},
        {"-2:1", {-2, -1, 0, 1}}, {"1:24:100", {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseFrameRange(c.text).Frames(), c.frames) << c.text;
}

TEST(ParseFrameRange, RefusesWhatIsNoRange) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"12", "\"12\" is no frame range (expected A:B or A:B:STEP)"},
        {"3:1", "the range 3:1 ends before it starts"},
        {"1:3:0", "the step of 1:3:0 is not at least 1"},
        {"1:3:-1", "the step of 1:3:-1 is not at least 1"},
        {"a:3", "the first frame \"a\" is not a whole number"},
        {"1:", "the last frame \"\" is not a whole number"},
        {"1:2.5", "the last frame \"2.5\" is not a whole number"},
        {"1:2:3:4", "the step \"3:4\" is not a whole number"},
        {"0:99999999", "the last frame 99999999 is beyond the last frame the host can time "
                       "(13421772)"},
    };
    for (const Case& c : cases) {
        try {
            ParseFrameRange(c.text);
            ADD_FAILURE() << c.text << ": no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.says) << c.text;
        }
    }
}

TEST(FrameTicks, TakesFractionsThatComeToWholeTicks) {
    EXPECT_EQ(FrameTicks(12), 1920);
    EXPECT_EQ(FrameTicks(12.5), 2000);
    EXPECT_EQ(FrameTicks(0.1), 16); // not exact in binary, yet a whole tick
    EXPECT_EQ(FrameTicks(-1), -160);
    EXPECT_THROW(FrameTicks(0.001), std::invalid_argument);
    EXPECT_THROW(FrameTicks(1e12), std::invalid_argument);
}

TEST(FrameText, IsTheFrameOfATime) {
    EXPECT_EQ(FrameText(1920), "12");
    EXPECT_EQ(FrameText(2000), "12.5");
    EXPECT_EQ(FrameText(-160), "-1");
    EXPECT_EQ(FrameText(1), "0.00625");
}

TEST(FramePath, PadsEveryRunOfHashesToItsLength) {
    struct Case {
        const char* pattern;
        int frame;
        const char* path;
    } cases[] = {
        {"out.####.png", 12, "out.0012.png"},   {"out.#.png", 12, "out.12.png"},
        {"out.##.png", 12345, "out.12345.png"}, {"out.####.png", -12, "out.-012.png"},
        {"s##/f.###.exr", 7, "s07/f.007.exr"},  {"plain.png", 3, "plain.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(FramePath(c.pattern, c.frame), c.path) << c.pattern;
    EXPECT_TRUE(HasFrameNumber("a.#.png"));
    EXPECT_FALSE(HasFrameNumber("a.png"));
}

} // namespace
